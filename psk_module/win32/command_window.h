// "DummyForm", Faralon's hidden command window: the host posts its commands here. Its window
// procedure is replaced by HostWindowProc right after creation and never passes anything on.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tolmira::psk {

// False when the platform refuses to create it.
bool CreateCommandWindow();

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the handler of a host command; every other message number is ignored.
void DispatchHostMessage(uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace tolmira::psk
