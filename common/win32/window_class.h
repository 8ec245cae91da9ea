// Registration of a program's own window classes, done once per class and process.
#pragma once

#include <windows.h>

namespace tolmira {

// background: a system colour index (COLOR_BTNFACE...) or -1 for none; cursor: a system
// cursor (IDC_ARROW...) or null for none.
inline void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, int background,
                                LPCSTR cursor) {
    WNDCLASSA windowClass{};
    if (GetClassInfoA(instance, name, &windowClass)) return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = cursor ? LoadCursor(nullptr, cursor) : nullptr;
    // The program's own icon (resource 1), shown in the settings dialog's title bar.
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
    windowClass.hbrBackground = background >= 0 ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1)) : nullptr;
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

}  // namespace tolmira
