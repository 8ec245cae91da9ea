// How a window procedure reaches its window's state, and replacing a window's procedure; done
// the same way everywhere in both modules.
//
// A window's state is handed to CreateWindowEx as its last argument and kept in the window's
// user data from WM_NCCREATE on (SumatraPDF's window classes do the same): the procedure finds
// it there for every later message, and nothing else needs to be reachable from everywhere.
//
// The engine's message windows (Dummy1) are made with the platform's default procedure and get
// their own right after creation: their own procedures answer every message alike and pass
// nothing on, while the creation messages need their default answers (a 0 to WM_NCCREATE, for
// one, would refuse the window). The settings dialog's slider wraps its control's procedure the
// same way and calls the one it replaced.
#pragma once

#include <windows.h>

namespace tolmira {

// CreateWindowEx's last argument, as WM_NCCREATE and WM_CREATE carry it in their lParam.
template <typename Parameter>
Parameter* CreationParameter(LPARAM lParam) {
    return static_cast<Parameter*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
}

// Kept with the window from WM_NCCREATE on; what it points to must outlive the window (or be
// released by the window's own procedure at WM_NCDESTROY).
template <typename State>
void AttachState(HWND window, State* state) {
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
}

// What the window keeps; null before WM_NCCREATE has attached it.
template <typename State>
State* AttachedState(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Returns the procedure it replaced.
inline WNDPROC ReplaceWindowProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace tolmira
