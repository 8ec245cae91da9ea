// Faralon.exe, the PSK31 module: runs the start sequence, then lives on its window messages
// until its last window closes. It takes no command-line arguments.
#include <windows.h>
#include <commctrl.h>

#include "common/win32/message_loop.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/win32/faralon_module.h"
#include "psk_module/win32/hover_tracking.h"
#include "psk_module/win32/settings_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // No system error box if the engine library or one of its own dependencies is missing.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    // Every window reaches it from its creation on; it outlives them all.
    tolmira::psk::Faralon module(instance);
    if (!tolmira::psk::Main(module)) return tolmira::psk::kExitWindowNotCreated;
    const int exitCode = tolmira::RunMessageLoop(
        [&] { return module.panel.closing; }, [&] { EndModule(module, tolmira::psk::EndBegun::ByCloseRequest); },
        [&](MSG& message) {
            tolmira::psk::WatchLeaveAtHoverInterval(message);
            return tolmira::psk::IsSettingsDialogMessage(module.setupDialogs, message);
        });
    if (!module.exchange.WriteFailed()) return exitCode;
    // A failure at the very end has had no chance to be told yet.
    ReportWriteFailure(module);
    return tolmira::kExitExchangeFileUnwritable;
}
