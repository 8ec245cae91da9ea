// A window's state, tied to the window when it is created: the creator passes a pointer to it
// as CreateWindowEx's last argument, the class's procedure keeps it in the window's user data
// at WM_NCCREATE, and every procedure the window has finds it there. Nothing is attached after
// creation, so no message of the window's own finds it missing (a top-level window's
// WM_GETMINMAXINFO comes before WM_NCCREATE and finds none).
#pragma once

#include <windows.h>

namespace tolmira {

template <typename State>
State* StateOf(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// For the class's procedure, first thing for every message: at WM_NCCREATE keeps the state
// passed at creation. Gives the window's state, null before WM_NCCREATE.
template <typename State>
State* KeepCreationState(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams));
    }
    return StateOf<State>(window);
}

// The class procedure of a window whose own procedure replaces it after creation
// (window_procedure.h): the state kept, every message answered as the platform does.
template <typename State>
LRESULT CALLBACK KeepStateDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    KeepCreationState<State>(window, message, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace tolmira
