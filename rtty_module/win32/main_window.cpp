// frmMain never shows: its job is to own Dummy1 (mmtty's message window), the button Ende and
// the two watchdogs. Timer1 ends Mirevan when "SOUNDCARD" reads 0, whoever wrote it; Timer2
// writes that 0 when no window of mmtty's class is left.
#include "rtty_module/win32/main_window.h"

#include "common/mmtty_protocol.h"
#include "common/win32/self_closing_box.h"
#include "common/win32/window_class.h"
#include "common/win32/window_procedure.h"
#include "common/win32/write_failure_report.h"
#include "rtty_module/mirevan_ids.h"
#include "rtty_module/win32/mirevan_end.h"

namespace tolmira::mirevan {

namespace {

void OnTimer1(MirevanApp& app) {
    if (app.exchange.ReadIniInt(ini::kRttyData, ini::kSoundcard, 0) == 0) EndMirevan(app, EndBegun::BySoundcardWatchdog);
}

void OnTimer2(MirevanApp& app) {
    if (!FindWindowA(mmtty::kWindowClass, nullptr)) WriteSoundcardOff(app);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) AttachState(window, CreationParameter<MirevanApp>(lParam));
    MirevanApp* app = AttachedState<MirevanApp>(window);
    if (!app) return DefWindowProcA(window, message, wParam, lParam);
    if (LRESULT answer = 0; AnswerSessionEnd(*app, message, wParam, answer)) return answer;
    switch (message) {
        case WM_CLOSE:
            EndMirevan(*app, EndBegun::ByWindowClose);
            return 0;
        case WM_TIMER:
            if (wParam == kTimer1Id) OnTimer1(*app);
            if (wParam == kTimer2Id) OnTimer2(*app);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kEndeId && HIWORD(wParam) == BN_CLICKED) EndMirevan(*app, EndBegun::ByEnde);
            return 0;
        case kReportWriteFailure:
            ReportWriteFailure(*app);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Dummy1's procedure from start-up on: mmtty's notifications under the registered number,
// and nothing else; every message, painting and destruction included, is answered with 1, the
// session's end aside.
LRESULT CALLBACK MmttyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MirevanApp* app = AttachedState<MirevanApp>(window);
    if (LRESULT answer = 0; app && AnswerSessionEnd(*app, message, wParam, answer)) return answer;
    if (app && message == app->channel.Message()) {
        app->link.OnNotification(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
    }
    return 1;
}

}  // namespace

bool CreateMainWindow(MirevanApp& app, HINSTANCE instance) {
    RegisterWindowClass(instance, kMainClass, MainWindowProc, COLOR_BTNFACE, IDC_ARROW);
    RegisterWindowClass(instance, kDummyClass, HiddenWindowProc, -1, nullptr);
    // A fixed dialog frame without system menu or boxes; a tool window gets no task-bar button.
    HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW, kMainClass, kMainTitle,
                                  WS_POPUP | WS_CAPTION, 0, 0, 240, 120, nullptr, nullptr, instance, &app);
    if (!window) return false;
    app.mainWindow = window;
    app.dummy1 = CreateWindowExA(0, kDummyClass, "", WS_CHILD | WS_DISABLED, 8, 8, 32, 32, window,
                                 reinterpret_cast<HMENU>(kDummy1Id), instance, &app);
    CreateWindowExA(0, "BUTTON", kEndeCaption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 48, 8, 80, 24, window,
                    reinterpret_cast<HMENU>(kEndeId), instance, nullptr);
    if (!app.dummy1) return false;
    app.link.SetDummy1(HandleOf(app.dummy1));
    SetTimer(window, kTimer1Id, kTimer1Ms, nullptr);
    SetTimer(window, kTimer2Id, kTimer2Ms, nullptr);
    return true;
}

void InstallMmttyWindowProc(MirevanApp& app) {
    ReplaceWindowProcedure(app.dummy1, MmttyWindowProc);
}

void ReportWriteFailure(MirevanApp& app) {
    if (app.writeFailureReported) return;
    app.writeFailureReported = true;
    ShowSelfClosingBox(WriteFailureText("Mirevan", app.exchange.ExchangePath(), app.writeError,
                                        "whether the RTTY program runs (\"SOUNDCARD\") nor the received text"),
                       std::string(kMainTitle) + kVersionSuffix);
}

}  // namespace tolmira::mirevan
