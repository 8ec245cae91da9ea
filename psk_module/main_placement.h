// The rules of PlaceMainWindow and ApplyStatusBarSetting that need no window: which placement
// a code asks for, the geometry the host stored for the panel, and what "STATUSBAR" asks of
// the status bar. The window code reads these and does the platform calls.
#pragma once

#include <cstdint>

#include "common/exchange_file.h"

namespace tolmira::psk {

enum class Placement {
    None,            // any other code: nothing changes
    ShowTopmost,     // 101 or 1
    ShowNotTopmost,  // 102 or 0
    Hide,            // 104 or 4: position, size and z-order stay
};

Placement PlacementForCode(int16_t code);

struct WindowGeometry {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

inline constexpr int32_t kGeometryMin = 10;
inline constexpr int32_t kGeometryMax = 3000;
inline constexpr WindowGeometry kDefaultGeometry{0, 0, 350, 300};

// A stored value from 10 to 3000 (both ends included) stands; anything else gives the default.
int32_t AcceptedGeometryValue(int32_t stored, int32_t fallback);

// "TOP", "LEFT", "WIDTH" and "HEIGHT", read anew on every call, each checked on its own.
WindowGeometry ReadMainWindowGeometry(ExchangeFile& exchange);

enum class StatusBarChange {
    Unchanged,  // any value other than 0 or 1
    Show,       // 1: height 16, then shown
    Hide,       // 0: hidden, then height 0
};

inline constexpr int kStatusBarShownHeightPx = 16;

StatusBarChange StatusBarChangeFor(int32_t stored);

// "STATUSBAR" (default 1), read anew on every call.
StatusBarChange ReadStatusBarChange(ExchangeFile& exchange);

// The status bar's height after the change: 16 when shown, 0 when hidden, else as it was.
int StatusBarHeightAfter(StatusBarChange change, int currentHeightPx);

}  // namespace tolmira::psk
