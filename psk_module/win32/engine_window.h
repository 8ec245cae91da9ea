// DLL_MSG: Dummy1, the engine's message window, a hidden, disabled child of the panel whose
// handle goes to fnStartSoundCard and whose procedure is replaced by EngineWindowProc; and the
// handlers of the engine's notifications: receive frequency and level, received characters and
// the engine's status.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tolmira::psk {

struct Faralon;
struct Panel;

// Replaces the window's procedure for good; the replaced one is never called again. Dummy1
// reaches Faralon's state through the panel it sits on.
void InstallEngineWindowProc(HWND dummy1);

LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The engine's notifications 2024..2028; every other number is ignored.
void DispatchEngineMessage(Faralon& module, uint32_t message, WPARAM wParam, LPARAM lParam);

// 2024: the receive frequency kept, its label and the level bar each rewritten only when it
// changes, then exactly one display frame with the marker at the new frequency.
void ShowReceiveFrequency(Faralon& module, int32_t frequencyHz, int32_t level);
// 2026: the status panel's text for a known code (others keep the text), repainted at once.
void ShowEngineStatus(const Panel& panel, int32_t code);

// The status panel's text: the only record of the engine's state.
std::string StatusPanelText(const Panel& panel);

}  // namespace tolmira::psk
