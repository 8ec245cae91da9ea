// Where Faralon's panel puts its controls at 350 x 300 client pixels with the 16-pixel status
// bar shown (W = 350, H = 284): one table for the unit test of the layout arithmetic and for the
// system test of the real window, so the two cannot drift apart. The level bar keeps the height
// it has, and the check box below it follows it, so the table is made for that height.
#pragma once

#include <vector>

#include "psk_module/main_layout.h"

namespace tolmira::testing {

inline constexpr int kPlacesClientWidthPx = 350;
inline constexpr int kPlacesClientHeightPx = 300;
inline constexpr int kPlacesStatusBarHeightPx = 16;

struct ExpectedPlace {
    psk::LayoutControl control;
    double left, top, width, height;
};

// In the order the layout sets them.
std::vector<ExpectedPlace> PanelPlaces350By300(double levelBarHeightPx);

}  // namespace tolmira::testing
