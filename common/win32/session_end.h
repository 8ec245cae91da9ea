// The end of the Windows session, answered alike by every window of both modules: each lets
// the session end, and once the session really ends the module runs its orderly end there and
// then, since the process may be ended without another message once every window has answered.
#pragma once

#include <windows.h>

#include <functional>

namespace tolmira {

// True when the message was WM_QUERYENDSESSION or WM_ENDSESSION; `answer` is then what the
// window procedure returns. `endInOrder` runs only for a session that ends, and must ignore
// a second call (the message reaches every top-level window of the module).
inline bool HandleSessionEnd(UINT message, WPARAM wParam, const std::function<void()>& endInOrder, LRESULT& answer) {
    if (message == WM_QUERYENDSESSION) {
        answer = TRUE;
        return true;
    }
    if (message == WM_ENDSESSION) {
        if (wParam) endInOrder();
        answer = 0;
        return true;
    }
    return false;
}

}  // namespace tolmira
