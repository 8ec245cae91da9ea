/*
 * Computes the panel layout as a chain of proportional rectangles. Scope takes the full width and
 * 70% of the height left above the status bar. The row below it is built left to right, each
 * control starting at the right edge of the one before. The transmit line reuses the columns of
 * the receive line beneath it. PanelLayout::Of looks a rectangle up by enum index, ControlIdOf
 * gives the platform ID for each enum value, and ToPixels rounds the real edges to whole pixels.
 */
#include "psk_module/main_layout.h"

#include <algorithm>
#include <cmath>

#include "psk_module/faralon_ids.h"

namespace tolmira::psk {

// The switch covers all 16 enumerators; 0 is returned only for a value outside the enum.
int ControlIdOf(LayoutControl control) {
    switch (control) {
        case LayoutControl::Scope: return id::kScope;
        case LayoutControl::Scope1: return id::kScope1;
        case LayoutControl::Startfrequenz: return id::kStartfrequenz;
        case LayoutControl::FWeite: return id::kFWeite;
        case LayoutControl::RXFrequenzText: return id::kRXFrequenzText;
        case LayoutControl::RXFrequenz: return id::kRXFrequenz;
        case LayoutControl::RXFrequenzText1: return id::kRXFrequenzText1;
        case LayoutControl::Signalstaerke: return id::kSignalstaerke;
        case LayoutControl::RXistTX: return id::kRXistTX;
        case LayoutControl::Setup: return id::kSetup;
        case LayoutControl::Ende: return id::kEnde;
        case LayoutControl::EndFrequenz: return id::kEndFrequenz;
        case LayoutControl::TXFrequenzText: return id::kTXFrequenzText;
        case LayoutControl::TXFrequenz: return id::kTXFrequenz;
        case LayoutControl::TXFrequenzText1: return id::kTXFrequenzText1;
        case LayoutControl::Waterfall: return id::kWaterfall;
    }
    return 0;
}

// Indexing by the enum's value works because MainWindowLayout lists the controls in enum order,
// from Scope at 0 to Waterfall at 15; reordering either list breaks this lookup.
const LayoutRect& PanelLayout::Of(LayoutControl control) const {
    return controls[static_cast<size_t>(control)].rect;
}

PanelLayout MainWindowLayout(int clientWidthPx, int clientHeightPx, int statusBarHeightPx,
                              int levelBarHeightPx) {
    const double w = std::max(clientWidthPx, 0);
    // The available height excludes the status bar: a client area 300 high with a 16-pixel bar
    // gives h = 284, so Scope is 0.7 * 284 = 198.8 high.
    const double h = std::max(static_cast<double>(clientHeightPx) - statusBarHeightPx, 0.0);

    // Scope and Scope1 share the top 0.7h. The remaining 0.3h holds the control row: Startfrequenz
    // is 0.2h tall, and the receive and transmit lines take 0.1h each.
    LayoutRect scope{0, 0, w, 0.4 * h + 0.3 * h};
    LayoutRect start{0, scope.top + scope.height, 0.1 * w, 0.2 * h};
    LayoutRect fWeite{start.Right(), start.top, 0.2 * w, start.height};
    LayoutRect rxText{fWeite.Right(), start.top, 0.05 * w, 0.1 * h};
    // The receive frequency starts at its caption's left edge, not its right edge, and spans
    // the caption; the transmit line below repeats this.
    LayoutRect rxFrequency{fWeite.Right(), start.top, 0.11 * w, rxText.height};
    // The 2-pixel gaps here and before RXistTX are fixed. Across the row the widths add up to
    // 0.99w plus 4 pixels, so with w = 350 EndFrequenz ends at 350.5.
    LayoutRect rxUnit{rxFrequency.Right() + 2, start.top, 0.05 * w, rxFrequency.height};
    // The level bar sits 2 pixels below the row's top and keeps its current height instead of
    // scaling with the window.
    LayoutRect level{rxUnit.Right(), start.top + 2, 0.13 * w, static_cast<double>(levelBarHeightPx)};
    LayoutRect rxIsTx{level.Right() + 2, start.top, 0.13 * w, 0.2 * h};
    LayoutRect setup{rxIsTx.Right(), start.top, 0.13 * w, rxIsTx.height};
    LayoutRect ende{setup.Right(), start.top, 0.04 * w, rxIsTx.height};
    LayoutRect end{ende.Right(), start.top, 0.1 * w, start.height};
    LayoutRect txText{rxText.left, rxText.Bottom(), rxText.width, 0.1 * h};
    LayoutRect txFrequency{rxFrequency.left, txText.top, rxFrequency.width, txText.height};
    LayoutRect txUnit{rxUnit.left, txText.top, rxUnit.width, txText.height};
    // The Waterfall check box hangs under the level bar, so its top moves with levelBarHeightPx.
    LayoutRect waterfall{level.left, level.Bottom(), level.width, 0.1 * h};

    // The controls are moved in this list's order.
    return PanelLayout{{{
        {LayoutControl::Scope, scope},
        {LayoutControl::Scope1, scope},
        {LayoutControl::Startfrequenz, start},
        {LayoutControl::FWeite, fWeite},
        {LayoutControl::RXFrequenzText, rxText},
        {LayoutControl::RXFrequenz, rxFrequency},
        {LayoutControl::RXFrequenzText1, rxUnit},
        {LayoutControl::Signalstaerke, level},
        {LayoutControl::RXistTX, rxIsTx},
        {LayoutControl::Setup, setup},
        {LayoutControl::Ende, ende},
        {LayoutControl::EndFrequenz, end},
        {LayoutControl::TXFrequenzText, txText},
        {LayoutControl::TXFrequenz, txFrequency},
        {LayoutControl::TXFrequenzText1, txUnit},
        {LayoutControl::Waterfall, waterfall},
    }}};
}

namespace {

// Layout values stay far inside the int range (client sizes are at most a few thousand pixels).
int PixelEdge(double value) {
    // floor(v + 0.5) rounds halves up: 2.5 gives 3 and -2.5 gives -2. The clamp keeps the int cast
    // defined for any real.
    return static_cast<int>(std::floor(std::clamp(value, -1e9, 1e9) + 0.5));
}

}  // namespace

// Edges are rounded independently: left 0.4 and width 0.4 give left 0, right 0.8 rounds to 1, so
// width is 1.
PixelRect ToPixels(const LayoutRect& rect) {
    const int left = PixelEdge(rect.left);
    const int top = PixelEdge(rect.top);
    return {left, top, PixelEdge(rect.Right()) - left, PixelEdge(rect.Bottom()) - top};
}

}  // namespace tolmira::psk
