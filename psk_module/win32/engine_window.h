// Dummy1, the engine's message window: a hidden, disabled child of the panel whose handle
// goes to fnStartSoundCard and whose procedure is replaced by EngineWindowProc.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tolmira::psk {

// Replaces the window's procedure for good; the replaced one is never called again.
void InstallEngineWindowProc(HWND dummy1);

LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The engine's notifications 2024..2028; every other number is ignored.
void DispatchEngineMessage(uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace tolmira::psk
