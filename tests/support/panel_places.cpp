/*
 * Gives each control's expected left, top, width and height at 350 by 300 client pixels with the
 * status bar shown. Only the level bar's height and the waterfall check box's top depend on the
 * given level-bar height.
 */
#include "tests/support/panel_places.h"

namespace tolmira::testing {

std::vector<ExpectedPlace> PanelPlaces350By300(double levelBarHeightPx) {
    using psk::LayoutControl;
    // The lower strip starts at 198.8 and is 56.8 high; the frequency rows split it into halves of
    // 28.4, so the TX row's top is 198.8 + 28.4 = 227.2.
    return {
        {LayoutControl::Scope, 0, 0, 350, 198.8},
        {LayoutControl::Scope1, 0, 0, 350, 198.8},
        {LayoutControl::Startfrequenz, 0, 198.8, 35, 56.8},
        {LayoutControl::FWeite, 35, 198.8, 70, 56.8},
        {LayoutControl::RXFrequenzText, 105, 198.8, 17.5, 28.4},
        {LayoutControl::RXFrequenz, 105, 198.8, 38.5, 28.4},
        {LayoutControl::RXFrequenzText1, 145.5, 198.8, 17.5, 28.4},
        {LayoutControl::Signalstaerke, 163, 200.8, 45.5, levelBarHeightPx},
        {LayoutControl::RXistTX, 210.5, 198.8, 45.5, 56.8},
        {LayoutControl::Setup, 256, 198.8, 45.5, 56.8},
        {LayoutControl::Ende, 301.5, 198.8, 14, 56.8},
        {LayoutControl::EndFrequenz, 315.5, 198.8, 35, 56.8},
        {LayoutControl::TXFrequenzText, 105, 227.2, 17.5, 28.4},
        {LayoutControl::TXFrequenz, 105, 227.2, 38.5, 28.4},
        {LayoutControl::TXFrequenzText1, 145.5, 227.2, 17.5, 28.4},
        {LayoutControl::Waterfall, 163, 200.8 + levelBarHeightPx, 45.5, 28.4},
    };
}

}  // namespace tolmira::testing
