// "DummyForm" takes the host's messages. Its own handling never runs: HostWindowProc answers
// every message with 1, so a close request or anything else without wParam 2 does nothing,
// and only 2027 reaches mmtty. The session's end alone is answered as every window answers it.
#include "command_window.h"

#include "host_protocol.h"
#include "host_relay.h"
#include "main_window.h"
#include "mirevan_ids.h"
#include "window_procedure.h"

namespace tolmira::mirevan {

namespace {

void OnHostClose(MirevanApp& app) {
    CloseCommandWindow(app);
    CloseMainWindow(app);
    WriteSoundcardOff(app);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MirevanApp* app = AppOf(window);
    if (!app) return 1;
    if (LRESULT answer = 0; AnswerSessionEnd(*app, message, wParam, answer)) return answer;
    HostMessageEffect effect = HostMessageEffectOf(message, wParam);
    if (effect.relay) app->link.Relay(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
    // Messages that reach the window while it is being destroyed must not start a second close.
    if (effect.shutDown && app->commandWindow == window) OnHostClose(*app);
    return 1;
}

}  // namespace

bool CreateCommandWindow(MirevanApp& app, HINSTANCE instance) {
    WNDCLASSA command{};
    command.lpfnWndProc = DefWindowProcA;
    command.hInstance = instance;
    command.lpszClassName = kCommandClass;
    if (!RegisterClassA(&command)) return false;
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kCommandClass, host::kCommandWindowTitle, WS_POPUP, 0, 0, 100, 100,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return false;
    AttachApp(window, app);
    app.commandWindow = window;
    ReplaceWindowProcedure(window, HostWindowProc);
    return true;
}

void CloseCommandWindow(MirevanApp& app) {
    HWND window = app.commandWindow;
    if (!window) return;
    app.commandWindow = nullptr;
    WriteSoundcardOff(app);
    DestroyWindow(window);
    QuitWhenBothClosed(app);
}

}  // namespace tolmira::mirevan
