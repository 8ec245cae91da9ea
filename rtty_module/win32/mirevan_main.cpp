// Mirevan, the RTTY module: starts the RTTY program mmtty, introduces itself to it, relays the
// host's commands to it, hands its received text and reports to the host through TOLMIRA.INI,
// and ends itself and mmtty when the host or mmtty goes away. It never shows a window.
//
// Start-up runs in a fixed order; messages that arrive meanwhile (mmtty's announcement among
// them) wait in the queue until it is done.
#include <windows.h>

#include "command_window.h"
#include "main_window.h"
#include "message_loop.h"
#include "mirevan_app.h"
#include "mirevan_ids.h"
#include "mmtty_launch.h"
#include "mmtty_protocol.h"
#include "start_option.h"

using namespace tolmira;
using namespace tolmira::mirevan;

namespace {

// Exit code when start-up fails (mmtty could not be started); for every other end, 0 unless a
// write of the exchange file failed.
constexpr int kStartFailed = 1;

void SetStartValues(MirevanApp& app, HINSTANCE instance) {
    if (!CreateMainWindow(app, instance)) ExitProcess(kStartFailed);
    SetWindowTextA(app.mainWindow, (std::string(kMainTitle) + kVersionSuffix).c_str());
    app.ring.Reset();
}

void ReadStationProfile(MirevanApp& app) {
    app.startOption = StartOptionFrom(app.exchange.ReadIniString(ini::kRttyData, ini::kStartOption,
                                                                 kDefaultStartOption));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    MirevanApp app;
    app.exchange.OnFirstWriteFailure([&app] {
        app.writeError = GetLastError();
        if (app.mainWindow) PostMessageA(app.mainWindow, kReportWriteFailure, 0, 0);
    });
    SetStartValues(app, instance);
    ReadStationProfile(app);
    if (!CreateCommandWindow(app, instance)) ExitProcess(kStartFailed);
    app.channel.SetMessage(RegisterWindowMessageA(mmtty::kMessageName));
    Sleep(kPauseMs);
    InstallMmttyWindowProc(app);

    std::string commandLine = MmttyCommandLine(app.startOption, HandleOf(app.dummy1));
    DWORD error = 0;
    HANDLE mmtty = nullptr;
    if (!LaunchMmtty(commandLine, mmtty, error)) {
        // Nothing has been written yet, and with the windows gone nothing can be: neither the
        // watchdogs nor a host message run while the report is up.
        DiscardWindows(app);
        ReportLaunchFailure(commandLine, error);
        return kStartFailed;
    }
    app.channel.SetStartedProgram(mmtty);
    Sleep(kPauseMs);
    app.link.LookedUp(HandleOf(FindWindowA(mmtty::kWindowClass, nullptr)));
    app.link.Greet();

    RunMessageLoop([&] { return !app.mainWindow && !app.commandWindow; }, [&] { CloseMainWindow(app); });
    app.channel.EndStartedProgram(kMmttyExitGraceMs);
    // A failure at the very end has had no chance to be told yet.
    if (app.exchange.WriteFailed()) ReportWriteFailure(app);
    return ExitCodeOf(app);
}
