// Faralon's state and its spine: the start sequence, engine start and stop and the orderly end.
// Everything runs on the one window thread. WinMain owns the state; each window gets it at its
// creation and its procedure reaches it from the window (AttachedState), never through a global.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/exchange_file.h"
#include "common/received_ring.h"
#include "common/win32/win32_profile_store.h"
#include "psk_module/soundcard_settings.h"
#include "psk_module/win32/pskcore_binding.h"
#include "psk_module/win32/scope_display.h"

namespace tolmira::psk {

// The panel frmMain: its handle and what it remembers about itself.
struct Panel {
    HWND window = nullptr;
    int statusBarHeightPx = 17;  // the docked status bar's height; 0 while hidden
    bool closing = false;        // the end is under way; further requests to end are ignored

    HWND Control(int controlId) const { return GetDlgItem(window, controlId); }
    std::string Text(int controlId) const;
    void SetText(int controlId, const std::string& text) const;
};

struct Faralon {
    explicit Faralon(HINSTANCE programInstance);

    HINSTANCE instance;
    Win32ProfileStore store;
    ExchangeFile exchange;
    PskCore engine;
    ReceivedRing ring;

    bool soundcardRunning = false;
    SoundcardSettings settings;
    // The receive frequency the engine last reported (notification 2024); the label RXFrequenz
    // shows it, and 0 until the first report.
    int32_t receiveFrequencyHz = 0;
    std::string callSign;
    int32_t txTracksRx = 0;
    // Engine starts so far, and whether a refused start's box is open. A start made while the
    // box is open (the host's 2029 is handled inside it) decides the engine's state, not the
    // refused start that the box belongs to.
    uint32_t startAttempts = 0;
    bool refusedStartBoxOpen = false;
    // The first failed write of the exchange file, told to the user once.
    DWORD writeError = 0;
    bool writeFailureReported = false;

    Panel panel;
    ScopeDisplay display;
    HWND dummy1 = nullptr;                 // the engine's message window, a child of the panel
    HWND commandWindow = nullptr;          // "DummyForm", the host's command window
    std::vector<HWND> setupDialogs;        // open settings dialogs, oldest first
};

// The program's entry: the start sequence. Afterwards Faralon lives on its window messages.
// False when a window could not be made: the user has been told, and the program ends.
bool Main(Faralon& module);
void SetStartValues(Faralon& module);
void ReadStationProfile(Faralon& module);
void ReadSoundcardSettings(Faralon& module);
void StartSoundcard(Faralon& module);
void StopSoundcard(Faralon& module);
void ShutdownModule(Faralon& module);

// Where an end begins: with ShutdownModule (host window command 3, the "Hz" label, the hidden
// button "Ende"), or with a request from outside to close the panel (or to end the thread or
// the session).
enum class EndBegun { ByShutdownModule, ByCloseRequest };

// The one end path: engine stopped, "READY" "0", the settings dialogs (newest first) and the
// command window closed, then the panel. An end that begins with ShutdownModule also runs the
// panel's close handling, which stops the engine and writes "READY" once more; a request while
// an end is under way is ignored.
void EndModule(Faralon& module, EndBegun begun);

// Tells the user, once per run, that the exchange file cannot be written. The failure itself
// is posted to the panel as kReportWriteFailure, so the box never opens inside a write.
void ReportWriteFailure(Faralon& module);
inline constexpr UINT kReportWriteFailure = WM_APP + 1;

// Every window's answer to the end of the session (session_end.h); true when it was one.
bool AnswerSessionEnd(Faralon& module, UINT message, WPARAM wParam, LRESULT& answer);

}  // namespace tolmira::psk
