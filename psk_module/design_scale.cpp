/*
 * Multiplies in 64 bits so pixels times density cannot overflow before the division; e.g. 3 px at
 * 144 dpi gives (432 + 48) / 96 = 5.
 */
#include "psk_module/design_scale.h"

namespace tolmira::psk {

int32_t ScaleFromDesign(int32_t designedPx, int32_t screenDpi) {
    if (screenDpi <= 0) return designedPx;
    int64_t scaled = static_cast<int64_t>(designedPx) * screenDpi;
    int64_t half = kDesignDpi / 2;
    return static_cast<int32_t>(scaled >= 0 ? (scaled + half) / kDesignDpi : -((-scaled + half) / kDesignDpi));
}

}  // namespace tolmira::psk
