// The coordinate system the last frame set on the display Scope, and its mapping onto Scope's
// pixels. Before the first frame Scope counts in pixels; a spectrum frame makes x run from s at
// the left edge to e at the right edge and y from 100 at the top to 0 at the bottom; a waterfall
// line keeps that x and makes y run from 1 at the top to 150 at the bottom. The system stays in
// force after the frame, so a click is read in the coordinates of the last frame, scaled to
// Scope's size at the moment of the click.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolmira::psk {

struct FrameSpan;

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

class ScopeCoordinates {
public:
    static ScopeCoordinates Pixels();
    static ScopeCoordinates Spectrum(const FrameSpan& span);
    static ScopeCoordinates Waterfall(const FrameSpan& span);

    // Frame coordinates to pixels of a client area widthPx x heightPx, as reals.
    double PixelX(double x, int widthPx) const;
    double PixelY(double y, int heightPx) const;
    // The same rounded to whole pixels (halves to even) and kept within +-1,000,000 pixels,
    // so that a wild magnitude still gives the platform a coordinate it can draw with.
    PixelPoint ToPixel(double x, double y, int widthPx, int heightPx) const;

    // A pointer's pixel column back to frame x.
    double FrameX(int pixelX, int widthPx) const;

private:
    // pixels: 1:1 with the client area; otherwise left/top name the values at the top-left
    // corner and scaleWidth/scaleHeight the extent across the whole client area.
    ScopeCoordinates(bool pixels, double left, double scaleWidth, double top, double scaleHeight)
        : pixels_(pixels), left_(left), scaleWidth_(scaleWidth), top_(top), scaleHeight_(scaleHeight) {}

    bool pixels_;
    double left_, scaleWidth_, top_, scaleHeight_;
};

// Click-to-tune: the receive frequency a mouse button pressed at pixel column pixelX of a
// Scope widthPx wide sets, or nothing when the status panel does not read exactly "RX Mode".
std::optional<int32_t> ClickToTune(std::string_view statusText, const ScopeCoordinates& coordinates,
                                   int pixelX, int widthPx);

}  // namespace tolmira::psk
