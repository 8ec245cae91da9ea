// Replacing a window's procedure, done the same way everywhere in both modules.
//
// The hidden windows (the command windows and the message windows Dummy1) are made with the
// platform's default procedure and get their own right after creation: their own procedures
// answer every message alike and pass nothing on, while the creation messages need their
// default answers (a 0 to WM_NCCREATE, for one, would refuse the window). The settings
// dialog's slider wraps its control's procedure the same way and calls the one it replaced.
#pragma once

#include <windows.h>

namespace tolmira {

// Returns the procedure it replaced.
inline WNDPROC ReplaceWindowProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

}  // namespace tolmira
