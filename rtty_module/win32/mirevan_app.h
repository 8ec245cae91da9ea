// Everything Mirevan keeps for its run, in one place: the exchange file, the ring, the link to
// the RTTY program and its two top-level windows. Each window gets it at creation and finds it
// through its user data (window_procedure.h).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/exchange_file.h"
#include "common/received_ring.h"
#include "common/win32/win32_profile_store.h"
#include "common/win32/window_procedure.h"
#include "rtty_module/end_plan.h"
#include "rtty_module/mmtty_link.h"
#include "rtty_module/win32/win32_mmtty_channel.h"

namespace tolmira::mirevan {

struct MirevanApp {
    MirevanApp()
        : exchange(store, ModuleDirectory()), ring(exchange, CharFilter::Mirevan), link(exchange, ring, channel) {}

    Win32ProfileStore store;
    ExchangeFile exchange;
    ReceivedRing ring;
    Win32MmttyChannel channel;
    MmttyLink link;
    std::string startOption;

    HWND mainWindow = nullptr;     // frmMain; null from the moment the end closes it
    HWND dummy1 = nullptr;         // child of frmMain, mmtty's message window
    HWND commandWindow = nullptr;  // "DummyForm"; null from the moment the end closes it
    // How the end began, from the moment it begins.
    std::optional<EndBegun> ended;

    // The first failed write of the exchange file, told to the user once.
    DWORD writeError = 0;
    bool writeFailureReported = false;
};

// Tells the user, once per run, that the exchange file cannot be written. The failure itself
// is posted to the main window as kReportWriteFailure, so the box never opens inside a write.
void ReportWriteFailure(MirevanApp& app);
inline constexpr UINT kReportWriteFailure = WM_APP + 1;

// The class procedure of the hidden windows DummyForm and Dummy1 until their own replaces it:
// the state kept from WM_NCCREATE on, every message answered as the platform does.
inline LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) AttachState(window, CreationParameter<MirevanApp>(lParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

inline WindowHandle HandleOf(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

inline void WriteSoundcardOff(MirevanApp& app) {
    app.exchange.WriteIni(ini::kRttyData, ini::kSoundcard, "0");
}

}  // namespace tolmira::mirevan
