/*
 * Lays out the spectrum scope and waterfall in bin units. FrameStart turns a centre frequency and
 * band width into a span clamped to bins 1..kLastBin, with edge labels and an optional whole-bin
 * range. SpectrumSegments and WaterfallDots then walk the span one bin at a time, reading
 * magnitudes at rounded indices. MarkerPosition and ClickFrequency convert between hertz and bin
 * positions.
 */
#include "psk_module/display_frame.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"

namespace tolmira::psk {
namespace {

// x = s + k rather than a running sum, so the k-th position does not collect rounding noise.
template <typename Visit>
void ForEachShownPosition(const FrameSpan& span, Visit visit) {
    // A NaN bound fails this test just as a reversed span does, so nothing is visited.
    if (!(span.last >= span.first)) return;
    // Capping the step count at kLastBin keeps an oversized span from looping past the spectrum's
    // length.
    const int64_t steps = std::min<int64_t>(static_cast<int64_t>(std::floor(span.last - span.first)), kLastBin);
    for (int64_t k = 0; k <= steps; ++k) {
        const double x = span.first + static_cast<double>(k);
        if (x > span.last) break;
        visit(x);
    }
}

// The clamps of s and e keep both indices within 0..1023; the clamp here only guards the
// array against a span that was not built by FrameStart.
int32_t At(const SpectrumData& magnitudes, double x) {
    return magnitudes[static_cast<size_t>(std::clamp(RoundHalfEven(x), 0, kLastBin))];
}

}  // namespace

std::string EdgeLabel(double frequencyHz) {
    // Rounds half to even before formatting, so 1250.5 Hz is labelled 1250 Hz.
    return BlankDecimal(RoundHalfEven(frequencyHz)) + "Hz";
}

FrameSpan FrameStart(int32_t centerHz, int32_t bandWidthHz) {
    const double half = bandWidthHz / 2.0;
    FrameSpan span;
    // Since first is at least 1, the x - 1 read in SpectrumSegments never goes below bin 0.
    span.first = std::max((centerHz - half) / kDrawnHzPerBin, 1.0);
    span.last = std::min((centerHz + half) / kDrawnHzPerBin, static_cast<double>(kLastBin));
    span.startLabel = EdgeLabel(span.first * kDrawnHzPerBin);
    span.endLabel = EdgeLabel(span.last * kDrawnHzPerBin);
    const int firstBin = RoundHalfEven(span.first);
    const int lastBin = RoundHalfEven(span.last);
    // bins stays unset unless both rounded ends lie in order within 1..kLastBin, as when the band
    // is wholly beyond the top bin.
    if (firstBin <= lastBin && firstBin >= 1 && lastBin <= kLastBin) span.bins = BinRange{firstBin, lastBin};
    return span;
}

std::vector<Segment> SpectrumSegments(const FrameSpan& span, const SpectrumData& magnitudes) {
    std::vector<Segment> segments;
    ForEachShownPosition(span, [&](double x) {
        // Each segment joins the previous bin's magnitude to this bin's, so drawing starts one bin
        // left of the span.
        segments.push_back({x - 1, static_cast<double>(At(magnitudes, x - 1)), x,
                            static_cast<double>(At(magnitudes, x))});
    });
    return segments;
}

Segment SpectrumMarker(double markerX, int scopeOuterHeightPx) {
    return {markerX, 0, markerX, static_cast<double>(scopeOuterHeightPx)};
}

double MarkerPosition(int32_t receiveFrequencyHz) {
    return receiveFrequencyHz / kDrawnHzPerBin;
}

int WaterfallShade(int32_t magnitude, int intensity) {
    double v = magnitude;
    // Strong values get half again; e.g. intensity 38, magnitude 30 exceeds 22.35, becomes 45,
    // giving shade 210.
    if (v > intensity / 1.7) v *= 1.5;
    return std::clamp(RoundHalfEven(255 - v * intensity / 38), 0, 255);
}

std::vector<WaterfallDot> WaterfallDots(const FrameSpan& span, const SpectrumData& magnitudes, int intensity) {
    std::vector<WaterfallDot> dots;
    ForEachShownPosition(span, [&](double x) { dots.push_back({x, WaterfallShade(At(magnitudes, x), intensity)}); });
    return dots;
}

int32_t ClickFrequency(double x) {
    return RoundHalfEven(x * kTunedHzPerBin);
}

int32_t BandWidthAfterWaterfallToggle(int32_t bandWidthHz) {
    return std::max(bandWidthHz, kWaterfallMinBandWidthHz);
}

}  // namespace tolmira::psk
