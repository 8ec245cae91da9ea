// Designed places (pixels at 96 dpi) turned into the screen's pixels. The manifest declares
// Faralon DPI-aware, so the system no longer stretches its windows: this does it instead.
#pragma once

#include <windows.h>

#include "psk_module/design_scale.h"

namespace tolmira::psk {

inline int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi;
}

inline int Designed(int designedPx) {
    static const int dpi = ScreenDpi();
    return ScaleFromDesign(designedPx, dpi);
}

}  // namespace tolmira::psk
