#include "command_window.h"

#include "engine_status.h"
#include "faralon_ids.h"
#include "faralon_module.h"
#include "host_protocol.h"
#include "main_window.h"
#include "settings_window.h"
#include "window_class.h"
#include "soundcard_keys.h"
#include "window_procedure.h"

namespace tolmira::psk {

namespace {

// Handlers of the commands that talk to the engine; they run only while it runs.
void OnStartTx(int32_t value) {
    Faralon& module = Module();
    if (module.txTracksRx == 1) {
        module.engine.SetTXFrequency(LabelFrequencyHz(ControlText(id::kRXFrequenz)));
    }
    module.engine.StartTX(value);
}

// A code outside 0..255 names no character of the code page: nothing is sent.
void OnSendString(int32_t code) {
    if (code < 0 || code > 255) return;
    Module().engine.SendTXString(std::string(1, static_cast<char>(code)));
}

void OnRxFrequency(int32_t frequencyHz) {
    Faralon& module = Module();
    module.settings.searchRange =
        module.exchange.ReadIniInt(ini::kPskSoundcard, key::kSearchRange, key::kDefaultSearchRange);
    module.engine.SetRXFrequency(frequencyHz, module.settings.searchRange, 0);
}

// Window command 3 ends the module; every other one is followed by the layout pass.
void OnWindowCommand(uint32_t command) {
    switch (command) {
        case host::kWindowTopmost: PlaceMainWindow(101); break;
        case host::kWindowNotTopmost: PlaceMainWindow(102); break;
        case host::kWindowEnd: ShutdownModule(); return;
        case host::kWindowHide: PlaceMainWindow(104); break;
        case host::kWindowKeep: PlaceMainWindow(105); break;
        default: break;
    }
    ArrangeMainWindow();
}

bool IsEngineCommand(uint32_t message) {
    return (message >= host::kStartTx && message <= host::kSendChar) ||
           (message >= host::kRxMode && message <= host::kClearTx);
}

}  // namespace

bool CreateCommandWindow() {
    Faralon& module = Module();
    RegisterWindowClass(module.instance, kCommandClass, DefWindowProcA, -1, nullptr);
    module.commandWindow = CreateWindowExA(0, kCommandClass, host::kCommandWindowTitle, WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                           nullptr, module.instance, nullptr);
    if (!module.commandWindow) return false;
    ReplaceWindowProcedure(module.commandWindow, HostWindowProc);
    return true;
}

// Every message but the session's end ends here with result 0; a close request, for one, has
// no effect.
LRESULT CALLBACK HostWindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT answer = 0; AnswerSessionEnd(message, wParam, answer)) return answer;
    DispatchHostMessage(message, wParam, lParam);
    return 0;
}

void DispatchHostMessage(uint32_t message, WPARAM wParam, LPARAM) {
    Faralon& module = Module();
    if (IsEngineCommand(message) && !module.soundcardRunning) return;
    int32_t value = static_cast<int32_t>(wParam);
    switch (message) {
        case host::kStartTx: OnStartTx(value); break;
        case host::kStopTx: module.engine.StopTX(); break;
        case host::kSendString: OnSendString(value); break;
        case host::kSendChar: module.engine.SendTXCharacter(value, 0); break;
        case host::kStopSoundcard: StopSoundcard(); break;
        case host::kStartSoundcard: StartSoundcard(); break;
        case host::kRxMode: module.engine.SetRXPSKMode(value, 0); break;
        case host::kRxFrequency: OnRxFrequency(value); break;
        case host::kAbortTx: module.engine.AbortTX(); break;
        case host::kClearTx: module.engine.ClearTXBuffer(); break;
        case host::kTxTracksRx: module.txTracksRx = value; break;
        case host::kWindowCommand: OnWindowCommand(static_cast<uint32_t>(wParam)); break;
        case host::kOpenSetup: OpenSettingsDialog(); break;
        default: break;
    }
}

}  // namespace tolmira::psk
