#include "common/win32/message_loop.h"

namespace tolmira {

int RunMessageLoop(const std::function<bool()>& ended, const std::function<void()>& endInOrder,
                   const std::function<bool(MSG&)>& handledFirst) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) {
            // Only an invalid filter makes GetMessage fail; end in order rather than spin.
            if (!ended()) endInOrder();
            return 1;
        }
        if (got == 0 && !message.hwnd) {
            if (ended()) return static_cast<int>(message.wParam);
            endInOrder();
            continue;
        }
        if (handledFirst && handledFirst(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace tolmira
