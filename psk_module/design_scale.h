// The windows are designed in pixels at 96 dots per inch. On a screen with another density the
// designed places and sizes grow or shrink with it, so that the text still fits its control.
// Geometry that the host gives (the panel's place and size) is in real pixels and not scaled.
#pragma once

#include <cstdint>

namespace tolmira::psk {

inline constexpr int kDesignDpi = 96;

// A designed length at the screen's density, rounded to the nearest pixel (halves away from
// zero). A density that cannot be right (0 or less) leaves the length as designed.
int32_t ScaleFromDesign(int32_t designedPx, int32_t screenDpi);

}  // namespace tolmira::psk
