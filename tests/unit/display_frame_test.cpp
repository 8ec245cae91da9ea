/*
 * Tests the display's frame geometry: FrameStart turns a centre frequency and band width into a
 * span of bin positions, edge labels and the bins to ask for, and SpectrumSegments, WaterfallDots
 * and SpectrumMarker turn a span and bin data into drawing primitives. ScopeCoordinates maps frame
 * positions to pixels and back, and ClickToTune turns a click into a frequency only while the
 * status reads exactly RX Mode. Positions are hertz over 3.906 Hz per bin, e.g. 1000 / 3.906 =
 * 256.016385.
 */
#include "psk_module/display_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "psk_module/scope_coordinates.h"

namespace tolmira::psk {
namespace {

constexpr double kNear = 1e-3;

TEST(DisplayFrame, FrameStartOfTheWorkedBands) {
    struct Case {
        int32_t center, width;
        double first, last;
        const char* startLabel; const char* endLabel;
        int firstBin, lastBin;
        size_t segments;
    };
    // first and last are the band edges over 3.906, clamped to 1 and 1023; the bins are those
    // positions rounded, and there are floor(last - first) + 1 segments. E.g. centre 1500 width
    // 150: 1425 / 3.906 = 364.82, 1575 / 3.906 = 403.23, bins 365 to 403, floor(38.4) + 1 = 39
    // segments.
    const Case cases[] = {
        {1500, 1000, 256.016385, 512.032770, " 1000Hz", " 2000Hz", 256, 512, 257},
        {1500, 4000, 1, 896.057348, " 4Hz", " 3500Hz", 1, 896, 896},
        {3500, 4000, 384.024578, 1023, " 1500Hz", " 3996Hz", 384, 1023, 639},
        {1500, 150, 364.823349, 403.225806, " 1425Hz", " 1575Hz", 365, 403, 39},
        {1500, 2500, 64.004096, 704.045059, " 250Hz", " 2750Hz", 64, 704, 641},
        {100, 4000, 1, 537.634409, " 4Hz", " 2100Hz", 1, 538, 537},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "C " << c.center << " W " << c.width);
        const FrameSpan span = FrameStart(c.center, c.width);
        EXPECT_NEAR(span.first, c.first, 1e-6);
        EXPECT_NEAR(span.last, c.last, 1e-6);
        EXPECT_EQ(span.startLabel, c.startLabel);
        EXPECT_EQ(span.endLabel, c.endLabel);
        ASSERT_TRUE(span.bins.has_value());
        EXPECT_EQ(*span.bins, (BinRange{c.firstBin, c.lastBin}));
        SpectrumData data{};
        // Spectrum and waterfall both give one primitive per bin step, so both counts match.
        EXPECT_EQ(SpectrumSegments(span, data).size(), c.segments);
        EXPECT_EQ(WaterfallDots(span, data, 50).size(), c.segments);
    }
}

TEST(DisplayFrame, HalfTheBandWidthIsReal) {
    // Half of 1001 stays 500.5 instead of being truncated, giving edges of 999.5 and 2000.5 Hz.
    const FrameSpan span = FrameStart(1500, 1001);
    EXPECT_DOUBLE_EQ(span.first, 999.5 / 3.906);
    EXPECT_DOUBLE_EQ(span.last, 2000.5 / 3.906);
}

TEST(DisplayFrame, SpectrumSegmentsStepOneBinFromSAndReadTheRoundedBins) {
    SpectrumData data{};
    // A pattern of period 7 makes each value show which bin was read.
    for (int k = 0; k < kBinCount; ++k) data[k] = k % 7 * 10 - 5;
    const FrameSpan span = FrameStart(1500, 1000);
    const std::vector<Segment> segments = SpectrumSegments(span, data);
    ASSERT_EQ(segments.size(), 257u);
    EXPECT_NEAR(segments.front().x0, 255.016385, 1e-6);  // starts left of the visible area
    EXPECT_NEAR(segments.front().x1, span.first, 1e-12);
    EXPECT_NEAR(segments.back().x1, 512.016385, 1e-6);
    EXPECT_LE(segments.back().x1, span.last);
    // Each segment joins the previous step to the current one, and its y values come from the bins
    // nearest each end.
    for (size_t k = 0; k < segments.size(); ++k) {
        const Segment& s = segments[k];
        ASSERT_NEAR(s.x1, span.first + k, 1e-9);
        ASSERT_NEAR(s.x0, s.x1 - 1, 1e-9);
        ASSERT_EQ(s.y0, data[static_cast<size_t>(std::lround(s.x0))]) << k;
        ASSERT_EQ(s.y1, data[static_cast<size_t>(std::lround(s.x1))]) << k;
    }
}

TEST(DisplayFrame, RoundsHalfBinPositionsToEven) {
    // A span whose positions fall on exact halves, as no real band does by chance.
    FrameSpan span;
    span.first = 2.5;
    span.last = 4.5;
    SpectrumData data{};
    for (int k = 0; k < 8; ++k) data[k] = 100 + k;
    const std::vector<Segment> segments = SpectrumSegments(span, data);
    // 2.5 to 4.5 gives floor(2.0) + 1 = 3 segments, with ends at 2.5, 3.5 and 4.5.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].y0, 102);  // 1.5 -> 2
    EXPECT_EQ(segments[0].y1, 102);  // 2.5 -> 2
    EXPECT_EQ(segments[1].y1, 104);  // 3.5 -> 4
    EXPECT_EQ(segments[2].y1, 104);  // 4.5 -> 4
}

TEST(DisplayFrame, CentreOutsideTheBandAsksNothingAndDrawsNothing) {
    // Centres below zero, above the band and at int32_t's maximum all leave bins empty and draw
    // nothing.
    for (int32_t center : {-5000, 9000, 2147483647}) {
        const FrameSpan span = FrameStart(center, 150);
        EXPECT_FALSE(span.bins.has_value()) << center;
        SpectrumData data{};
        EXPECT_TRUE(SpectrumSegments(span, data).empty()) << center;
        EXPECT_TRUE(WaterfallDots(span, data, 50).empty()) << center;
    }
}

TEST(DisplayFrame, WaterfallShadeOfAMagnitude) {
    struct Case { int intensity; int32_t magnitude; int shade; };
    // From the cases: at intensity 50, magnitudes of 0 and below give 255, 129 and above give 0,
    // and shades fall stepwise between, 29 giving 217 but 30 giving 196; at intensity 100 the step
    // lies between 58 (102) and 59 (22).
    const Case cases[] = {
        {50, 20, 229},  {50, 29, 217},  {50, 30, 196}, {50, 100, 58}, {50, 128, 2},
        {50, 129, 0},   {50, 100000, 0}, {50, 0, 255}, {50, -40, 255}, {100, 58, 102},
        {100, 59, 22},  {10, 5, 254},   {10, 6, 253},  {100, 2147483647, 0},
        {100, -2147483647 - 1, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaterfallShade(c.magnitude, c.intensity), c.shade) << "I " << c.intensity << " v " << c.magnitude;
}

TEST(DisplayFrame, WaterfallDotsUseTheShadeOfTheRoundedBin) {
    SpectrumData data{};
    const FrameSpan span = FrameStart(1500, 1000);
    // The first two dots at 256.02 and 257.02 round to bins 256 and 257; the third reads bin 258,
    // still zero, so 255.
    data[256] = 30;
    data[257] = 129;
    const std::vector<WaterfallDot> dots = WaterfallDots(span, data, 50);
    ASSERT_EQ(dots.size(), 257u);
    EXPECT_NEAR(dots[0].x, span.first, 1e-12);
    EXPECT_EQ(dots[0].shade, 196);
    EXPECT_EQ(dots[1].shade, 0);
    EXPECT_EQ(dots[2].shade, 255);
}

TEST(DisplayFrame, MarkerAndClickAtTheReceiveFrequency) {
    // 1500 / 3.906 = 384.02, and ClickFrequency maps it back to 1500; negative frequencies are not
    // clamped.
    const double r = MarkerPosition(1500);
    EXPECT_NEAR(r, 384.02, 0.01);
    EXPECT_EQ(ClickFrequency(r), 1500);
    EXPECT_EQ(MarkerPosition(0), 0);
    EXPECT_NEAR(MarkerPosition(-20), -20 / 3.906, 1e-12);
    // The marker is a vertical segment at r from level 0 to the given height.
    const Segment marker = SpectrumMarker(r, 60);
    EXPECT_EQ(marker.x0, r);
    EXPECT_EQ(marker.x1, r);
    EXPECT_EQ(marker.y0, 0);
    EXPECT_EQ(marker.y1, 60);
}

TEST(DisplayFrame, WaterfallToggleRaisesANarrowBand) {
    struct Case { int32_t before, after; };
    // Widths below 2500 become 2500; widths of 2500 and above are kept.
    const Case cases[] = {{1000, 2500}, {150, 2500}, {2499, 2500}, {2500, 2500}, {3000, 3000}, {4000, 4000}};
    for (const Case& c : cases) EXPECT_EQ(BandWidthAfterWaterfallToggle(c.before), c.after) << c.before;
}

TEST(ScopeCoordinatesTest, SpectrumSpansTheClientArea) {
    const FrameSpan span = FrameStart(1500, 1000);
    // x runs from first at pixel 0 to last at the width; y follows height - level * height / 100,
    // so PixelY(60, 60) = 60 - 36 = 24.
    const ScopeCoordinates spectrum = ScopeCoordinates::Spectrum(span);
    EXPECT_NEAR(spectrum.PixelX(span.first, 350), 0, 1e-9);
    EXPECT_NEAR(spectrum.PixelX(span.last, 350), 350, 1e-9);
    EXPECT_NEAR(spectrum.PixelX((span.first + span.last) / 2, 350), 175, 1e-9);
    EXPECT_NEAR(spectrum.PixelY(100, 199), 0, 1e-9);
    EXPECT_NEAR(spectrum.PixelY(0, 199), 199, 1e-9);
    EXPECT_NEAR(spectrum.PixelY(50, 200), 100, 1e-9);
    EXPECT_NEAR(spectrum.PixelY(200, 200), -200, 1e-9);   // runs off the top
    EXPECT_NEAR(spectrum.PixelY(60, 60), 24, 1e-9);       // the marker's end on a 60 pixel Scope
    EXPECT_EQ(spectrum.ToPixel(span.first, 0, 350, 199), (PixelPoint{0, 199}));
    // ToPixel bounds y at -1000000 for a level as large as 1e12.
    EXPECT_EQ(spectrum.ToPixel(span.last, 1e12, 350, 199), (PixelPoint{350, -1000000}));
}

TEST(ScopeCoordinatesTest, WaterfallRunsFromOneAtTheTopTo150AtTheBottom) {
    const FrameSpan span = FrameStart(1500, 2500);
    // Row 1 maps to the top edge and row 150 to the bottom.
    const ScopeCoordinates waterfall = ScopeCoordinates::Waterfall(span);
    EXPECT_NEAR(waterfall.PixelY(1, 199), 0, 1e-9);
    EXPECT_NEAR(waterfall.PixelY(150, 199), 199, 1e-9);
    EXPECT_EQ(waterfall.ToPixel(span.first, 1, 350, 199), (PixelPoint{0, 0}));
    EXPECT_NEAR(waterfall.PixelX(span.last, 350), 350, 1e-9);
}

TEST(ScopeCoordinatesTest, ClickReadsTheLastFramesCoordinates) {
    const FrameSpan span = FrameStart(1500, 1000);
    const ScopeCoordinates spectrum = ScopeCoordinates::Spectrum(span);
    // FrameX inverts PixelX at the edges and middle, and spectrum and waterfall share the x
    // mapping.
    for (int pixel : {0, 1, 175, 349, 350}) {
        const double x = spectrum.FrameX(pixel, 350);
        EXPECT_NEAR(spectrum.PixelX(x, 350), pixel, 1e-9) << pixel;
        EXPECT_NEAR(ScopeCoordinates::Waterfall(span).FrameX(pixel, 350), x, 1e-9) << pixel;
    }
    // For centre 1500 width 1000, pixel 0 is the low edge, 1000 Hz, and pixel 350 the high edge,
    // 2000 Hz.
    EXPECT_EQ(ClickToTune("RX Mode", spectrum, 0, 350), 1000);
    EXPECT_EQ(ClickToTune("RX Mode", spectrum, 350, 350), 2000);
    // The pixel nearest the marker tunes to within one pixel's worth of hertz of it.
    const int markerPixel = spectrum.ToPixel(MarkerPosition(1500), 0, 350, 199).x;
    const std::optional<int32_t> tuned = ClickToTune("RX Mode", spectrum, markerPixel, 350);
    ASSERT_TRUE(tuned.has_value());
    // One pixel spans 1000 / 350, about 2.86 Hz, hence the tolerance of 3.
    EXPECT_LE(std::abs(*tuned - 1500), 3);
}

TEST(ScopeCoordinatesTest, ClickBeforeAnyFrameCountsPixels) {
    // Before any frame x passes through unchanged, so pixel 100 tunes to 100 * 3.906 = 390.6,
    // rounded to 391.
    const ScopeCoordinates pixels = ScopeCoordinates::Pixels();
    EXPECT_EQ(pixels.FrameX(100, 175), 100);
    EXPECT_EQ(ClickToTune("RX Mode", pixels, 100, 175), 391);
    EXPECT_EQ(ClickToTune("RX Mode", pixels, 0, 175), 0);
    EXPECT_EQ(pixels.ToPixel(12.5, 7, 175, 60), (PixelPoint{12, 7}));
}

TEST(ScopeCoordinatesTest, ClickTunesOnlyInRxMode) {
    const ScopeCoordinates spectrum = ScopeCoordinates::Spectrum(FrameStart(1500, 1000));
    // Any status other than exactly RX Mode, even one with a trailing space, gives no frequency.
    for (const char* status : {"", "TX Mode", "Unknown Error", "RX Mode "})
        EXPECT_FALSE(ClickToTune(status, spectrum, 100, 350).has_value()) << '"' << status << '"';
}

TEST(ScopeCoordinatesTest, DegenerateSizesDoNotDivideByZero) {
    // A zero-width span maps every x to pixel 0 and every pixel back to first.
    FrameSpan flat;
    flat.first = flat.last = 5;
    const ScopeCoordinates spectrum = ScopeCoordinates::Spectrum(flat);
    EXPECT_EQ(spectrum.PixelX(7, 350), 0);
    EXPECT_EQ(spectrum.FrameX(100, 350), 5);
    const ScopeCoordinates normal = ScopeCoordinates::Spectrum(FrameStart(1500, 1000));
    // A zero client width maps any pixel to first and any point to pixel (0, 0).
    EXPECT_NEAR(normal.FrameX(10, 0), FrameStart(1500, 1000).first, 1e-12);
    EXPECT_EQ(normal.ToPixel(300, 50, 0, 0), (PixelPoint{0, 0}));
}

}  // namespace
}  // namespace tolmira::psk
