/*
 * Implements the linear maps of ScopeCoordinates. The factories fix the origin and extent from a
 * FrameSpan. PixelX and PixelY scale frame values to the client size passed on each call, ToPixel
 * rounds and clamps the result, and FrameX inverts the x map for clicks. ClickToTune checks the
 * status text first, then maps the pixel column back to frame x and hands it to ClickFrequency.
 */
#include "psk_module/scope_coordinates.h"

#include <algorithm>

#include "common/number_text.h"
#include "psk_module/display_frame.h"
#include "psk_module/engine_status.h"

namespace tolmira::psk {
namespace {

// The spectrum's y extent is 0 - 100 = -100, so larger magnitudes get smaller pixel y: y = 50 on a
// 200-pixel height gives (50 - 100) / -100 * 200 = 100.
constexpr double kSpectrumTop = 100, kSpectrumBottom = 0;
// The waterfall's y extent is 149, so y grows downward: the top row at y = 1 maps to pixel 0.
constexpr double kWaterfallTop = 1, kWaterfallBottom = 150;
constexpr double kPixelLimit = 1'000'000;

// A zero extent (a frame whose s equals e, or a Scope with no pixels) maps everything onto
// the origin instead of dividing by zero.
double Scale(double value, double origin, double extent, double pixels) {
    return extent == 0 ? 0 : (value - origin) / extent * pixels;
}

int WholePixel(double value) {
    // Clamping before rounding keeps the result inside the int range whatever magnitude was drawn.
    return RoundHalfEven(std::clamp(value, -kPixelLimit, kPixelLimit));
}

}  // namespace

ScopeCoordinates ScopeCoordinates::Pixels() {
    return ScopeCoordinates(true, 0, 0, 0, 0);
}

ScopeCoordinates ScopeCoordinates::Spectrum(const FrameSpan& span) {
    // The x extent is e - s: with s = 200 and e = 300, x = 250 on a 400-pixel width maps to (250 -
    // 200) / 100 * 400 = 200.
    return ScopeCoordinates(false, span.first, span.last - span.first, kSpectrumTop, kSpectrumBottom - kSpectrumTop);
}

ScopeCoordinates ScopeCoordinates::Waterfall(const FrameSpan& span) {
    return ScopeCoordinates(false, span.first, span.last - span.first, kWaterfallTop,
                            kWaterfallBottom - kWaterfallTop);
}

double ScopeCoordinates::PixelX(double x, int widthPx) const {
    // In pixel mode the value passes through unchanged and the client size is ignored.
    return pixels_ ? x : Scale(x, left_, scaleWidth_, widthPx);
}

double ScopeCoordinates::PixelY(double y, int heightPx) const {
    return pixels_ ? y : Scale(y, top_, scaleHeight_, heightPx);
}

PixelPoint ScopeCoordinates::ToPixel(double x, double y, int widthPx, int heightPx) const {
    return {WholePixel(PixelX(x, widthPx)), WholePixel(PixelY(y, heightPx))};
}

double ScopeCoordinates::FrameX(int pixelX, int widthPx) const {
    if (pixels_) return pixelX;
    // Inverse of PixelX: 200 + 200 / 400 * 100 = 250 for the frame above. A zero widthPx gives s
    // itself.
    return left_ + Scale(pixelX, 0, widthPx, scaleWidth_);
}

std::optional<int32_t> ClickToTune(std::string_view statusText, const ScopeCoordinates& coordinates, int pixelX,
                                   int widthPx) {
    // The status text is checked before any mapping, so outside RX Mode a click yields nothing.
    if (!TunesOnClick(statusText)) return std::nullopt;
    return ClickFrequency(coordinates.FrameX(pixelX, widthPx));
}

}  // namespace tolmira::psk
