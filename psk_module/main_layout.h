// The proportional layout of Faralon's panel: where ArrangeMainWindow puts each control for a
// given client size. Pure arithmetic; the window code moves the controls in the order returned.
//
// The rules run in a fixed order and each may use the rectangle another control has just been
// given, so the result is a sequence, not a set. Rectangles are reals in client pixels;
// ToPixels gives the whole-pixel rectangle to hand to the platform.
#pragma once

#include <array>

namespace tolmira::psk {

enum class LayoutControl {
    Scope,
    Scope1,
    Startfrequenz,
    FWeite,
    RXFrequenzText,
    RXFrequenz,
    RXFrequenzText1,
    Signalstaerke,
    RXistTX,
    Setup,
    Ende,
    EndFrequenz,
    TXFrequenzText,
    TXFrequenz,
    TXFrequenzText1,
    Waterfall,
};

struct LayoutRect {
    double left = 0, top = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PlacedControl {
    LayoutControl control;
    LayoutRect rect;
};

inline constexpr int kArrangedControlCount = 16;

struct PanelLayout {
    std::array<PlacedControl, kArrangedControlCount> controls;  // in the order they are set
    const LayoutRect& Of(LayoutControl control) const;
};

// clientWidthPx/clientHeightPx: the main window's client size. statusBarHeightPx: the status
// bar's current height (0 when hidden, 16 when shown, or whatever it has otherwise).
// levelBarHeightPx: Signalstaerke's current height, which the layout keeps.
// An available height below 0 (a window lower than its status bar) is taken as 0: every
// control that scales with it collapses to zero height at the top instead of inverting.
PanelLayout MainWindowLayout(int clientWidthPx, int clientHeightPx, int statusBarHeightPx,
                              int levelBarHeightPx);

// The panel's control that the layout calls so (faralon_ids.h's numbers).
int ControlIdOf(LayoutControl control);

// Each edge rounded to the nearest pixel and the size taken between the rounded edges, so
// controls that touch in reals still touch in pixels. Halves round up here, not to even: a
// whole-pixel size (the level bar's own height) then stays the same wherever the control stands.
PixelRect ToPixels(const LayoutRect& rect);

}  // namespace tolmira::psk
