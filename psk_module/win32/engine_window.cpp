#include "engine_window.h"

namespace tolmira::psk {

void InstallEngineWindowProc(HWND dummy1) {
    SetWindowLongA(dummy1, GWL_WNDPROC, static_cast<LONG>(reinterpret_cast<LONG_PTR>(&EngineWindowProc)));
}

// Every message, the platform's own included, ends here with result 0: nothing is passed on.
LRESULT CALLBACK EngineWindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    DispatchEngineMessage(message, wParam, lParam);
    return 0;
}

void DispatchEngineMessage(uint32_t, WPARAM, LPARAM) {
    // The handlers of the receive frequency, received characters and engine status come with
    // the display; until then every notification is accepted and ignored.
}

}  // namespace tolmira::psk
