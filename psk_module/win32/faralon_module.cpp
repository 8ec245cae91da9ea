/*
 * Runs the module's life on its window thread: Main hooks the exchange file's first write failure,
 * makes the panel, reads start values, the call sign and the soundcard settings, then starts the
 * engine. StartSoundcard writes "READY" "0" before each attempt and "1" only once a start
 * succeeds, then hands the settings to the engine. Every end passes through EndModule, which the
 * panel's closing flag lets run once. Write failures are posted to the panel and reported later by
 * ReportWriteFailure.
 */
#include "psk_module/win32/faralon_module.h"

#include "common/number_text.h"
#include "common/pskcore_protocol.h"
#include "common/win32/self_closing_box.h"
#include "common/win32/session_end.h"
#include "common/win32/wide_text.h"
#include "common/win32/write_failure_report.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/soundcard_keys.h"
#include "psk_module/win32/command_window.h"
#include "psk_module/win32/main_window.h"
#include "psk_module/win32/settings_window.h"

namespace tolmira::psk {

std::string Panel::Text(int controlId) const {
    char text[256] = {};
    // The buffer holds 255 characters and the terminator, so longer text comes back cut short.
    GetWindowTextA(Control(controlId), text, sizeof text);
    return text;
}

void Panel::SetText(int controlId, const std::string& text) const {
    SetWindowTextA(Control(controlId), text.c_str());
}

Faralon::Faralon(HINSTANCE programInstance)
    : instance(programInstance),
      exchange(store, ModuleDirectory()),
      engine(ModuleDirectory() + "\\" + pskcore::kLibraryName),
      ring(exchange, CharFilter::Faralon) {}

bool Main(Faralon& module) {
    module.exchange.OnFirstWriteFailure([&module] {
        module.writeError = GetLastError();
        // A failure before the panel exists, or during the end, still records its error but posts
        // nothing.
        if (module.panel.window && !module.panel.closing) {
            PostMessageA(module.panel.window, kReportWriteFailure, 0, 0);
        }
    });
    // The creation has already told the user what failed, so no engine start is tried.
    if (!CreateMainWindow(module)) return false;
    SetStartValues(module);
    ReadStationProfile(module);
    ReadSoundcardSettings(module);
    StartSoundcard(module);
    return true;
}

void SetStartValues(Faralon& module) {
    module.soundcardRunning = false;
    AppendToTitle(module.panel, kVersionSuffix);
    module.ring.Reset();
}

void ReadStationProfile(Faralon& module) {
    module.callSign = ReadStationCallSign(module.exchange);
}

void ReadSoundcardSettings(Faralon& module) {
    module.settings = ReadSoundcardSettings(module.exchange);
}

void StartSoundcard(Faralon& module) {
    int32_t card = module.exchange.ReadIniInt(ini::kPskSoundcard, key::kCard, key::kDefaultCard);
    // A pending start reads as not ready, so a host never sees "1" for an engine whose start has
    // not succeeded.
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
    // Example: a refused start is attempt 1; a host start handled inside its box becomes attempt
    // 2, so attempt 1 then sees 1 != 2.
    const uint32_t attempt = ++module.startAttempts;
    EngineStart start = module.engine.StartSoundCard(module.dummy1, card, 1);
    if (start.Refused()) {
        // One box at a time: a retry refused while it is open leaves it in place.
        if (!module.refusedStartBoxOpen) {
            std::string text =
                start.missing.empty() ? EngineStartErrorText(start.result) : EngineMissingText(start.missing);
            // Modal, but the thread's messages keep flowing: host commands are handled meanwhile.
            module.refusedStartBoxOpen = true;
            // The text may name the engine library's path: UTF-8, shown through the wide routine.
            MessageBoxW(module.panel.window, WideFromUtf8(text).c_str(), WideFromUtf8(kMessageBoxTitle).c_str(), MB_OK);
            module.refusedStartBoxOpen = false;
        }
        // A start that succeeded while the box was open keeps the engine and its "READY" "1".
        if (attempt != module.startAttempts && module.soundcardRunning) return;
        // No newer start is running, so the refused engine is stopped and "READY" keeps the "0"
        // written above.
        module.engine.StopSoundCard();
        module.soundcardRunning = false;
        return;
    }
    module.soundcardRunning = true;
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "1");

    // Read anew, so the engine gets what the exchange file holds now, not what was read at start.
    ReadSoundcardSettings(module);
    const SoundcardSettings& s = module.settings;
    module.engine.SetRXFrequency(s.centerFrequency, s.searchRange, 0);
    module.engine.SetFFTMode(1, 100, 1);
    module.engine.SetRXPSKMode(0, 0);
    module.engine.SetAFCLimit(s.afcLimit, 0);
    module.engine.SetCWIDString(module.callSign);
    module.engine.SetSquelchThreshold(s.squelchLevel, 1, 0);
    module.engine.SetTXFrequency(s.centerFrequency);
    module.engine.SetComPort(s.portNumber, s.pttMode);
    // The transmit label shows the centre frequency that was just set as the transmit frequency.
    module.panel.SetText(id::kTXFrequenz, PlainDecimal(s.centerFrequency));
}

void StopSoundcard(Faralon& module) {
    module.engine.StopSoundCard();
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
    module.soundcardRunning = false;
}

void ShutdownModule(Faralon& module) {
    EndModule(module, EndBegun::ByShutdownModule);
}

namespace {

void StopAndReportStopped(Faralon& module) {
    StopSoundcard(module);
    // StopSoundcard has already written "0", so each call writes it twice.
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
}

void CloseOtherWindows(Faralon& module) {
    while (!module.setupDialogs.empty()) {
        HWND newest = module.setupDialogs.back();
        // Removed from the list before it is closed, so the loop always ends even if closing
        // fails.
        module.setupDialogs.pop_back();
        CloseSettingsDialog(newest);
    }
    if (module.commandWindow) {
        HWND command = module.commandWindow;
        // Null before DestroyWindow runs, so code reached during the destruction finds no command
        // window.
        module.commandWindow = nullptr;
        DestroyWindow(command);
    }
}

}  // namespace

void EndModule(Faralon& module, EndBegun begun) {
    if (module.panel.closing) return;
    // Set before any step, so a close request raised by these steps returns at once.
    module.panel.closing = true;
    StopAndReportStopped(module);
    CloseOtherWindows(module);
    // Hosts have always seen the stop twice when the end began with ShutdownModule.
    if (begun == EndBegun::ByShutdownModule) StopAndReportStopped(module);
    // Because closing is set, the panel's WM_DESTROY posts the quit message that ends the program.
    DestroyWindow(module.panel.window);
}

void ReportWriteFailure(Faralon& module) {
    if (module.writeFailureReported) return;
    module.writeFailureReported = true;
    ShowSelfClosingBox(WriteFailureText("Faralon", module.exchange.ExchangePath(), module.writeError,
                                        "whether the engine runs (\"READY\") nor the received text"),
                       kMessageBoxTitle);
}

bool AnswerSessionEnd(Faralon& module, UINT message, WPARAM wParam, LRESULT& answer) {
    // A session end takes the same path as a close request to the panel.
    return HandleSessionEnd(message, wParam, [&module] { EndModule(module, EndBegun::ByCloseRequest); }, answer);
}

}  // namespace tolmira::psk
