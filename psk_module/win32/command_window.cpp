#include "psk_module/win32/command_window.h"

#include "common/host_protocol.h"
#include "common/win32/window_class.h"
#include "common/win32/window_procedure.h"
#include "psk_module/engine_status.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/main_placement.h"
#include "psk_module/soundcard_keys.h"
#include "psk_module/win32/faralon_module.h"
#include "psk_module/win32/main_window.h"
#include "psk_module/win32/settings_window.h"

namespace tolmira::psk {

namespace {

// Handlers of the commands that talk to the engine; they run only while it runs.
void OnStartTx(Faralon& module, int32_t value) {
    if (module.txTracksRx == 1) {
        module.engine.SetTXFrequency(module.receiveFrequencyHz);
    }
    module.engine.StartTX(value);
}

// A code outside 0..255 names no character of the code page: nothing is sent.
void OnSendString(Faralon& module, int32_t code) {
    if (code < 0 || code > 255) return;
    module.engine.SendTXString(std::string(1, static_cast<char>(code)));
}

void OnRxFrequency(Faralon& module, int32_t frequencyHz) {
    module.settings.searchRange =
        module.exchange.ReadIniInt(ini::kPskSoundcard, key::kSearchRange, key::kDefaultSearchRange);
    module.engine.SetRXFrequency(frequencyHz, module.settings.searchRange, 0);
}

// Window command 3 ends the module; every other one is followed by the layout pass.
void OnWindowCommand(Faralon& module, uint32_t command) {
    switch (command) {
        case host::kWindowTopmost: PlaceMainWindow(module, Placement::ShowTopmost); break;
        case host::kWindowNotTopmost: PlaceMainWindow(module, Placement::ShowNotTopmost); break;
        case host::kWindowEnd: ShutdownModule(module); return;
        case host::kWindowHide: PlaceMainWindow(module, Placement::Hide); break;
        default: break;  // kWindowKeep and the rest: the panel stays as it is
    }
    ArrangeMainWindow(module.panel);
}

bool IsEngineCommand(uint32_t message) {
    return (message >= host::kStartTx && message <= host::kSendChar) ||
           (message >= host::kRxMode && message <= host::kClearTx);
}

}  // namespace

bool CreateCommandWindow(Faralon& module) {
    RegisterWindowClass(module.instance, kCommandClass, HostWindowProc, -1, nullptr);
    module.commandWindow = CreateWindowExA(0, kCommandClass, host::kCommandWindowTitle, WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                           nullptr, module.instance, &module);
    return module.commandWindow != nullptr;
}

// While the window is being made, and once the end has let it go, the platform's own answers
// stand (a 0 to WM_NCCREATE, for one, would refuse the window). In between every message but
// the session's end ends here with result 0; a close request, for one, has no effect.
LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) AttachState(window, CreationParameter<Faralon>(lParam));
    Faralon* module = AttachedState<Faralon>(window);
    if (!module || module->commandWindow != window) return DefWindowProcA(window, message, wParam, lParam);
    if (LRESULT answer = 0; AnswerSessionEnd(*module, message, wParam, answer)) return answer;
    DispatchHostMessage(*module, message, wParam, lParam);
    return 0;
}

void DispatchHostMessage(Faralon& module, uint32_t message, WPARAM wParam, LPARAM) {
    if (IsEngineCommand(message) && !module.soundcardRunning) return;
    int32_t value = static_cast<int32_t>(wParam);
    switch (message) {
        case host::kStartTx: OnStartTx(module, value); break;
        case host::kStopTx: module.engine.StopTX(); break;
        case host::kSendString: OnSendString(module, value); break;
        case host::kSendChar: module.engine.SendTXCharacter(value, 0); break;
        case host::kStopSoundcard: StopSoundcard(module); break;
        case host::kStartSoundcard: StartSoundcard(module); break;
        case host::kRxMode: module.engine.SetRXPSKMode(value, 0); break;
        case host::kRxFrequency: OnRxFrequency(module, value); break;
        case host::kAbortTx: module.engine.AbortTX(); break;
        case host::kClearTx: module.engine.ClearTXBuffer(); break;
        case host::kTxTracksRx: module.txTracksRx = value; break;
        case host::kWindowCommand: OnWindowCommand(module, static_cast<uint32_t>(wParam)); break;
        case host::kOpenSetup: OpenSettingsDialog(module); break;
        default: break;
    }
}

}  // namespace tolmira::psk
