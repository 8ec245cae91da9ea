// "DummyForm", Faralon's hidden command window: the host posts its commands here. Once it has
// been made, HostWindowProc answers every message itself and passes nothing on.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tolmira::psk {

struct Faralon;

// False when the platform refuses to create it. The window keeps `module` from its creation on.
bool CreateCommandWindow(Faralon& module);

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the handler of a host command; every other message number is ignored.
void DispatchHostMessage(Faralon& module, uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace tolmira::psk
