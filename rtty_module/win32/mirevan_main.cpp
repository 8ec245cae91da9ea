// Mirevan, the RTTY module: starts the RTTY program mmtty, introduces itself to it, relays the
// host's commands to it, hands its received text and reports to the host through TOLMIRA.INI,
// and ends itself and mmtty when the host or mmtty goes away. It never shows a window.
//
// Start-up runs in a fixed order; messages that arrive meanwhile (mmtty's announcement among
// them) wait in the queue until it is done. Every end runs through EndMirevan, and the process
// ends by returning from here.
#include <windows.h>

#include <utility>

#include "common/mmtty_protocol.h"
#include "common/win32/message_loop.h"
#include "rtty_module/mirevan_ids.h"
#include "rtty_module/start_option.h"
#include "rtty_module/win32/command_window.h"
#include "rtty_module/win32/main_window.h"
#include "rtty_module/win32/mirevan_app.h"
#include "rtty_module/win32/mirevan_end.h"
#include "rtty_module/win32/mmtty_launch.h"

using namespace tolmira;
using namespace tolmira::mirevan;

namespace {

bool SetStartValues(MirevanApp& app, HINSTANCE instance) {
    if (!CreateMainWindow(app, instance)) return false;
    SetWindowTextA(app.mainWindow, (std::string(kMainTitle) + kVersionSuffix).c_str());
    app.ring.Reset();
    return true;
}

void ReadStationProfile(MirevanApp& app) {
    app.startOption = StartOptionFrom(app.exchange.ReadIniString(ini::kRttyData, ini::kStartOption,
                                                                 kDefaultStartOption));
}

// The start-up steps up to the greeting. False when the start failed: the windows are gone
// again and the user has been told why when there is something to do about it.
bool StartUp(MirevanApp& app, HINSTANCE instance) {
    if (!SetStartValues(app, instance)) {
        EndMirevan(app, EndBegun::ByStartFailure);
        return false;
    }
    ReadStationProfile(app);
    if (!CreateCommandWindow(app, instance)) {
        EndMirevan(app, EndBegun::ByStartFailure);
        return false;
    }
    app.channel.SetMessage(RegisterWindowMessageA(mmtty::kMessageName));
    Sleep(kPauseMs);
    InstallMmttyWindowProc(app);

    std::string commandLine = MmttyCommandLine(app.startOption, HandleOf(app.dummy1));
    DWORD error = 0;
    KernelHandle mmtty;
    if (!LaunchMmtty(commandLine, mmtty, error)) {
        // Nothing has been written yet, and with the windows gone nothing can be: neither the
        // watchdogs nor a host message run while the report is up.
        EndMirevan(app, EndBegun::ByStartFailure);
        ReportLaunchFailure(commandLine, error);
        return false;
    }
    app.channel.SetStartedProgram(std::move(mmtty));
    Sleep(kPauseMs);
    app.link.LookedUp(HandleOf(FindWindowA(mmtty::kWindowClass, nullptr)));
    app.link.Greet();
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    MirevanApp app;
    app.exchange.OnFirstWriteFailure([&app] {
        app.writeError = GetLastError();
        if (app.mainWindow) PostMessageA(app.mainWindow, kReportWriteFailure, 0, 0);
    });
    if (StartUp(app, instance)) {
        RunMessageLoop([&] { return app.ended.has_value(); }, [&] { EndMirevan(app, EndBegun::ByThreadQuit); });
    }
    return FinishRun(app);
}
