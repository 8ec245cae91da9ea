// The numbers of one display frame: which part of the engine's spectrum is shown, the edge
// labels, the spectrum trace's segments, the waterfall's dot colours, the receive-frequency
// marker and the frequency a click tunes to. All in the frame's own coordinates (x in bins,
// y in magnitude for a spectrum); scope_coordinates.h maps them onto the display's pixels.
//
// Two bin widths are used on purpose: 3.906 Hz for everything drawn and labelled, and the
// exact 8000/2048 = 3.90625 Hz only for the frequency a click sets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pskcore_protocol.h"

namespace tolmira::psk {

inline constexpr double kDrawnHzPerBin = 3.906;
inline constexpr double kTunedHzPerBin = pskcore::kFftBinHz;
inline constexpr int kBinCount = pskcore::kFftBins;
inline constexpr int kLastBin = kBinCount - 1;

// The FWeite slider (band width in Hz) and the width the Waterfall toggle raises it to.
inline constexpr int32_t kBandWidthMinHz = 150;
inline constexpr int32_t kBandWidthMaxHz = 4000;
inline constexpr int32_t kBandWidthInitialHz = 1000;
inline constexpr int32_t kWaterfallMinBandWidthHz = 2500;

// Magnitudes fetched for one frame; element k holds bin k. Zero-filled before each fetch.
using SpectrumData = std::array<int32_t, kBinCount>;

struct BinRange {
    int first = 0, last = 0;  // both included, 1..1023
    bool operator==(const BinRange&) const = default;
};

struct FrameSpan {
    double first = 0;          // s: (C - W/2) / 3.906, at least 1; a real, never rounded
    double last = 0;           // e: (C + W/2) / 3.906, at most 1023
    std::string startLabel;    // Startfrequenz, e.g. " 1000Hz"
    std::string endLabel;      // EndFrequenz
    // The bins to ask the engine for: s and e rounded. Empty when they hold no bin (only a
    // centre frequency far outside the band can do that); the engine is then not asked.
    std::optional<BinRange> bins;
};

// centerHz: CenterFrequency; bandWidthHz: the value of FWeite.
FrameSpan FrameStart(int32_t centerHz, int32_t bandWidthHz);

// Edge text of a frequency: rounded, blank-led, "Hz" without a blank (" 1000Hz", "-4Hz").
std::string EdgeLabel(double frequencyHz);

struct Segment {
    double x0, y0, x1, y1;
};

// One segment per x = s, s + 1, ... while x <= e, from (x - 1, a[x - 1 rounded]) to
// (x, a[x rounded]). The first starts left of the visible area; magnitudes are raw, so a
// segment can run off the top or the bottom.
std::vector<Segment> SpectrumSegments(const FrameSpan& span, const SpectrumData& magnitudes);

// The red marker: from (r, 0) up to (r, P) with P the display's outer height in pixels, so it
// reaches the top only when the display is at least 100 pixels tall.
Segment SpectrumMarker(double markerX, int scopeOuterHeightPx);

// r: the receive frequency, in drawn bins.
double MarkerPosition(int32_t receiveFrequencyHz);

// Waterfall shade g for magnitude v at intensity I: v above I / 1.7 counts one and a half
// times; g = 255 - v * I / 38 rounded, kept within 0..255. The dot's colour is RGB(g, g, 255).
int WaterfallShade(int32_t magnitude, int intensity);

struct WaterfallDot {
    double x;
    int shade;
};

// One dot per x = s, s + 1, ... while x <= e, each in the top row (y = 1); later dots
// overwrite earlier ones where several fall into one pixel column.
std::vector<WaterfallDot> WaterfallDots(const FrameSpan& span, const SpectrumData& magnitudes, int intensity);

// The receive frequency a click at frame x sets: x * 3.90625 rounded.
int32_t ClickFrequency(double x);

// The band width after the Waterfall check box is toggled either way.
int32_t BandWidthAfterWaterfallToggle(int32_t bandWidthHz);

}  // namespace tolmira::psk
