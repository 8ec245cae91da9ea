// "DummyForm" takes the host's messages. Its own handling never runs: HostWindowProc answers
// every message with 1, so a close request or anything else without wParam 2 does nothing,
// and only 2027 reaches mmtty. The session's end alone is answered as every window answers it.
#include "rtty_module/win32/command_window.h"

#include "common/host_protocol.h"
#include "common/win32/window_class.h"
#include "common/win32/window_procedure.h"
#include "rtty_module/host_relay.h"
#include "rtty_module/mirevan_ids.h"
#include "rtty_module/win32/mirevan_end.h"

namespace tolmira::mirevan {

namespace {

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MirevanApp* app = AttachedState<MirevanApp>(window);
    if (!app) return 1;
    if (LRESULT answer = 0; AnswerSessionEnd(*app, message, wParam, answer)) return answer;
    HostMessageEffect effect = HostMessageEffectOf(message, wParam);
    if (effect.relay) app->link.Relay(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
    if (effect.shutDown) EndMirevan(*app, EndBegun::ByHost);
    return 1;
}

}  // namespace

bool CreateCommandWindow(MirevanApp& app, HINSTANCE instance) {
    RegisterWindowClass(instance, kCommandClass, HiddenWindowProc, -1, nullptr);
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kCommandClass, host::kCommandWindowTitle, WS_POPUP, 0, 0, 100, 100,
                                  nullptr, nullptr, instance, &app);
    if (!window) return false;
    app.commandWindow = window;
    ReplaceWindowProcedure(window, HostWindowProc);
    return true;
}

}  // namespace tolmira::mirevan
