/*
 * Turns host codes and stored settings into decisions for the window code. A placement code maps
 * to a Placement. The four geometry values from the PSK soundcard section of the exchange file are
 * range-checked one by one. The STATUSBAR value becomes a status-bar change, and from that a
 * height.
 */
#include "psk_module/main_placement.h"

#include "psk_module/soundcard_keys.h"

namespace tolmira::psk {

Placement PlacementForCode(int16_t code) {
    switch (code) {
        // Only these six values map to a placement; 3 or 103, for example, fall to None.
        case 101:
        case 1:
            return Placement::ShowTopmost;
        case 102:
        case 0:
            return Placement::ShowNotTopmost;
        case 104:
        case 4:
            return Placement::Hide;
        default:
            return Placement::None;
    }
}

int32_t AcceptedGeometryValue(int32_t stored, int32_t fallback) {
    return stored >= kGeometryMin && stored <= kGeometryMax ? stored : fallback;
}

WindowGeometry ReadMainWindowGeometry(ExchangeFile& exchange) {
    // The default is passed both to ReadIniInt and as the fallback, so a missing key and an
    // out-of-range stored value both end at the default.
    auto read = [&exchange](const char* keyName, int32_t fallback) {
        return AcceptedGeometryValue(exchange.ReadIniInt(ini::kPskSoundcard, keyName, fallback), fallback);
    };
    WindowGeometry geometry;
    // Each key is judged on its own: a stored WIDTH of 5000 and HEIGHT of 400 give width 350 and
    // height 400.
    geometry.top = read(key::kTop, kDefaultGeometry.top);
    geometry.left = read(key::kLeft, kDefaultGeometry.left);
    geometry.width = read(key::kWidth, kDefaultGeometry.width);
    geometry.height = read(key::kHeight, kDefaultGeometry.height);
    return geometry;
}

StatusBarChange StatusBarChangeFor(int32_t stored) {
    if (stored == 1) return StatusBarChange::Show;
    if (stored == 0) return StatusBarChange::Hide;
    // Only the exact values 0 and 1 act; 2 or -1 leave the bar alone.
    return StatusBarChange::Unchanged;
}

StatusBarChange ReadStatusBarChange(ExchangeFile& exchange) {
    return StatusBarChangeFor(exchange.ReadIniInt(ini::kPskSoundcard, key::kStatusBar, key::kDefaultStatusBar));
}

int StatusBarHeightAfter(StatusBarChange change, int currentHeightPx) {
    switch (change) {
        case StatusBarChange::Show:
            return kStatusBarShownHeightPx;
        case StatusBarChange::Hide:
            return 0;
        case StatusBarChange::Unchanged:
            break;
    }
    // Unchanged keeps whatever height the bar has now, even if it is not 16.
    return currentHeightPx;
}

}  // namespace tolmira::psk
