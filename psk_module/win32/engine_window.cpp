/*
 * Wires Dummy1 to the engine: its procedure is replaced, and each notification is routed by number
 * to its handler. The receive-frequency handler keeps the frequency in the module, where the
 * transmit start reads it when tracking is on, and draws one display frame. The status handler
 * writes the engine's state into the status panel, which StatusPanelText reads back.
 */
#include "psk_module/win32/engine_window.h"

#include <commctrl.h>

#include <cstring>

#include "common/pskcore_protocol.h"
#include "common/win32/window_procedure.h"
#include "psk_module/engine_status.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/win32/faralon_module.h"
#include "psk_module/win32/main_window.h"
#include "psk_module/win32/scope_display.h"

namespace tolmira::psk {

void InstallEngineWindowProc(HWND dummy1) {
    ReplaceWindowProcedure(dummy1, EngineWindowProc);
}

// Every message, the platform's own included, ends here with result 0 (the session's end
// aside): nothing is passed on.
LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Faralon* module = ModuleOfControl(window);
    // With no module reachable from the window, the message still gets 0 and no default
    // processing.
    if (!module) return 0;
    if (LRESULT answer = 0; AnswerSessionEnd(*module, message, wParam, answer)) return answer;
    DispatchEngineMessage(*module, message, wParam, lParam);
    return 0;
}

void DispatchEngineMessage(Faralon& module, uint32_t message, WPARAM wParam, LPARAM lParam) {
    const auto value = static_cast<int32_t>(wParam);
    switch (message) {
        // The notification carries the frequency in wParam and the level in lParam.
        case pskcore::kReceiveFrequency: ShowReceiveFrequency(module, value, static_cast<int32_t>(lParam)); break;
        case pskcore::kReceivedChar: module.ring.StoreReceivedChar(value); break;
        case pskcore::kStatus: ShowEngineStatus(module.panel, value); break;
        default: break;  // 2027, 2028 and everything else: nothing
    }
}

void ShowReceiveFrequency(Faralon& module, int32_t frequencyHz, int32_t level) {
    const Panel& panel = module.panel;
    HWND levelBar = panel.Control(id::kSignalstaerke);
    // The bar's current position is read first, so ReceiveFrequencyChanges can leave an unchanged
    // level alone.
    const auto shownLevel = static_cast<int>(SendMessageA(levelBar, PBM_GETPOS, 0, 0));
    // Kept even when the label does not change.
    module.receiveFrequencyHz = frequencyHz;
    const ReceiveFrequencyUpdate update =
        ReceiveFrequencyChanges(panel.Text(id::kRXFrequenz), shownLevel, frequencyHz, level);
    if (update.frequencyText) panel.SetText(id::kRXFrequenz, *update.frequencyText);
    if (update.levelBarValue) SendMessageA(levelBar, PBM_SETPOS, static_cast<WPARAM>(*update.levelBarValue), 0);
    // A ticked waterfall box draws a waterfall line, and otherwise the spectrum: one frame per
    // notification.
    if (SendMessageA(panel.Control(id::kWaterfall), BM_GETCHECK, 0, 0) == BST_CHECKED) {
        DrawWaterfallLine(module);
    } else {
        DrawSpectrum(module);
    }
}

void ShowEngineStatus(const Panel& panel, int32_t code) {
    HWND statusBar = panel.Control(id::kStatusBar);
    if (const std::optional<std::string_view> text = EngineStatusText(code)) {
        // The temporary string lives until the end of the full expression, so its buffer stays
        // valid during SendMessageA.
        SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(std::string(*text).c_str()));
    }
    // Shown now, not when the thread next runs out of messages: a stream of notifications
    // would otherwise hold the new state back.
    RedrawWindow(statusBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

std::string StatusPanelText(const Panel& panel) {
    HWND statusBar = panel.Control(id::kStatusBar);
    // The length is in the low word; the buffer has one more byte for the terminator, and the
    // resize trims at the first NUL.
    const auto length = LOWORD(SendMessageA(statusBar, SB_GETTEXTLENGTHA, 0, 0));
    std::string text(length + 1u, '\0');
    SendMessageA(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

}  // namespace tolmira::psk
