#include "faralon_module.h"

#include "command_window.h"
#include "faralon_ids.h"
#include "main_window.h"
#include "number_text.h"
#include "pskcore_protocol.h"
#include "settings_window.h"
#include "soundcard_keys.h"

namespace tolmira::psk {

Faralon::Faralon()
    : exchange(store, ModuleDirectory()),
      engine(ModuleDirectory() + "\\" + pskcore::kLibraryName),
      ring(exchange, CharFilter::Faralon) {}

Faralon& Module() {
    static Faralon module;
    return module;
}

void Main() {
    CreateMainWindow();
    SetStartValues();
    ReadStationProfile();
    ReadSoundcardSettings();
    StartSoundcard();
}

void SetStartValues() {
    Faralon& module = Module();
    module.soundcardRunning = false;
    AppendToTitle(kVersionSuffix);
    module.ring.Reset();
}

void ReadStationProfile() {
    Module().callSign = ReadStationCallSign(Module().exchange);
}

void ReadSoundcardSettings() {
    Module().settings = ReadSoundcardSettings(Module().exchange);
}

void StartSoundcard() {
    Faralon& module = Module();
    int32_t card = module.exchange.ReadIniInt(ini::kPskSoundcard, key::kCard, key::kDefaultCard);
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
    EngineStart start = module.engine.StartSoundCard(module.dummy1, card, 1);
    if (start.Refused()) {
        std::string text = start.missing.empty() ? EngineStartErrorText(start.result) : EngineMissingText(start.missing);
        // Modal, but the thread's messages keep flowing: host commands are handled meanwhile.
        MessageBoxA(module.panel.window, text.c_str(), kMessageBoxTitle, MB_OK);
        module.engine.StopSoundCard();
        module.soundcardRunning = false;
        return;
    }
    module.soundcardRunning = true;
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "1");

    ReadSoundcardSettings();
    const SoundcardSettings& s = module.settings;
    module.engine.SetRXFrequency(s.centerFrequency, s.searchRange, 0);
    module.engine.SetFFTMode(1, 100, 1);
    module.engine.SetRXPSKMode(0, 0);
    module.engine.SetAFCLimit(s.afcLimit, 0);
    module.engine.SetCWIDString(module.callSign);
    module.engine.SetSquelchThreshold(s.squelchLevel, 1, 0);
    module.engine.SetTXFrequency(s.centerFrequency);
    module.engine.SetComPort(s.portNumber, s.pttMode);
    SetControlText(id::kTXFrequenz, PlainDecimal(s.centerFrequency));
}

void StopSoundcard() {
    Faralon& module = Module();
    module.engine.StopSoundCard();
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
    module.soundcardRunning = false;
}

void ShutdownModule() {
    Faralon& module = Module();
    StopSoundcard();
    module.exchange.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
    while (!module.setupDialogs.empty()) {
        HWND newest = module.setupDialogs.back();
        module.setupDialogs.pop_back();
        CloseSettingsDialog(newest);
    }
    if (module.commandWindow) {
        HWND command = module.commandWindow;
        module.commandWindow = nullptr;
        DestroyWindow(command);
    }
    // The panel's close handling runs this whole sequence once more before the panel goes.
    CloseMainWindow();
}

}  // namespace tolmira::psk
