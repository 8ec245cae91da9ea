// Faralon.exe, the PSK31 module: runs the start sequence, then lives on its window messages
// until its last window closes. It takes no command-line arguments.
#include <windows.h>
#include <commctrl.h>

#include "faralon_module.h"
#include "settings_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // No system error box if the engine library or one of its own dependencies is missing.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    tolmira::psk::Module().instance = instance;
    tolmira::psk::Main();

    MSG message;
    for (;;) {
        BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == -1) break;
        // Only the panel's end quits; a WM_QUIT posted to one of the windows from outside
        // goes to that window like any other message, and is ignored there.
        if (got == 0 && !message.hwnd) break;
        if (tolmira::psk::IsSettingsDialogMessage(tolmira::psk::Module().setupDialogs, message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
