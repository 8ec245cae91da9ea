// One display frame from whatever the host set and the engine answered: centre and width out of
// any range, a spectrum of any magnitudes, any receive frequency and any text already in its
// label, a panel of any size. The frame must keep to its bins, its shades and the drawable pixel range.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "psk_module/display_frame.h"
#include "psk_module/engine_status.h"
#include "psk_module/scope_coordinates.h"

using namespace tolmira::psk;

namespace {

void CheckPixel(PixelPoint p) {
    if (std::abs(p.x) > 1'000'000 || std::abs(p.y) > 1'000'000) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int32_t centerHz = in.ConsumeIntegral<int32_t>();
    const int32_t widthHz = in.ConsumeIntegral<int32_t>();
    const int intensity = in.ConsumeIntegral<int>();
    const int widthPx = in.ConsumeIntegralInRange<int>(-2, 5000);
    const int heightPx = in.ConsumeIntegralInRange<int>(-2, 5000);
    const int clickPx = in.ConsumeIntegral<int>();
    const bool waterfall = in.ConsumeBool();
    const int32_t level = in.ConsumeIntegral<int32_t>();
    const int32_t receiveHz = in.ConsumeIntegral<int32_t>();
    const std::string rxText = in.ConsumeRandomLengthString(300);
    const std::string statusText = in.ConsumeRandomLengthString(20);
    SpectrumData spectrum{};
    for (int32_t& v : spectrum) {
        if (in.remaining_bytes() == 0) break;
        v = in.ConsumeIntegral<int32_t>();
    }

    const FrameSpan span = FrameStart(centerHz, widthHz);
    if (span.bins && (span.bins->first < 1 || span.bins->last > kLastBin || span.bins->first > span.bins->last)) {
        std::abort();
    }
    const ScopeCoordinates coords = waterfall ? ScopeCoordinates::Waterfall(span) : ScopeCoordinates::Spectrum(span);
    if (span.bins) {
        for (const Segment& s : SpectrumSegments(span, spectrum)) {
            CheckPixel(coords.ToPixel(s.x0, s.y0, widthPx, heightPx));
            CheckPixel(coords.ToPixel(s.x1, s.y1, widthPx, heightPx));
        }
        for (const WaterfallDot& dot : WaterfallDots(span, spectrum, intensity)) {
            if (dot.shade < 0 || dot.shade > 255) std::abort();
            CheckPixel(coords.ToPixel(dot.x, 1, widthPx, heightPx));
        }
    }
    const Segment marker = SpectrumMarker(MarkerPosition(receiveHz), heightPx);
    CheckPixel(coords.ToPixel(marker.x0, marker.y0, widthPx, heightPx));
    CheckPixel(coords.ToPixel(marker.x1, marker.y1, widthPx, heightPx));
    (void)ClickToTune(statusText, coords, clickPx, widthPx);
    (void)ClickToTune(kRxModeText, ScopeCoordinates::Pixels(), clickPx, widthPx);
    (void)BandWidthAfterWaterfallToggle(widthHz);
    (void)EngineStatusText(level);
    const int bar = LevelBarValue(level);
    if (bar < kLevelMin || bar > kLevelMax) std::abort();
    (void)ReceiveFrequencyChanges(rxText, bar, centerHz, level);
    return 0;
}
