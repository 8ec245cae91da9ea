#include "command_window.h"

#include "engine_status.h"
#include "faralon_ids.h"
#include "faralon_module.h"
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
void OnWindowCommand(int32_t command) {
    switch (command) {
        case 1: PlaceMainWindow(101); break;
        case 2: PlaceMainWindow(102); break;
        case 3: ShutdownModule(); return;
        case 4: PlaceMainWindow(104); break;
        case 5: PlaceMainWindow(105); break;
        default: break;
    }
    ArrangeMainWindow();
}

bool IsEngineCommand(uint32_t message) {
    return (message >= host_msg::kStartTx && message <= host_msg::kSendChar) ||
           (message >= host_msg::kRxMode && message <= host_msg::kClearTx);
}

}  // namespace

bool CreateCommandWindow() {
    Faralon& module = Module();
    RegisterWindowClass(module.instance, kCommandClass, DefWindowProcA, -1, nullptr);
    module.commandWindow = CreateWindowExA(0, kCommandClass, kCommandWindowTitle, WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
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
        case host_msg::kStartTx: OnStartTx(value); break;
        case host_msg::kStopTx: module.engine.StopTX(); break;
        case host_msg::kSendString: OnSendString(value); break;
        case host_msg::kSendChar: module.engine.SendTXCharacter(value, 0); break;
        case host_msg::kStopSoundcard: StopSoundcard(); break;
        case host_msg::kStartSoundcard: StartSoundcard(); break;
        case host_msg::kRxMode: module.engine.SetRXPSKMode(value, 0); break;
        case host_msg::kRxFrequency: OnRxFrequency(value); break;
        case host_msg::kAbortTx: module.engine.AbortTX(); break;
        case host_msg::kClearTx: module.engine.ClearTXBuffer(); break;
        case host_msg::kTxTracksRx: module.txTracksRx = value; break;
        case host_msg::kWindowCommand: OnWindowCommand(value); break;
        case host_msg::kOpenSetup: OpenSettingsDialog(); break;
        default: break;
    }
}

}  // namespace tolmira::psk
