/*
 * Checks the fixed rules behind the PSK setup dialog's controls: each bar's range, steps, starting
 * position, stored key and fallback value; how a scroll request moves a bar; how stored values are
 * clamped or matched to options; which display intensities are accepted; and how values are shown
 * as label text.
 */
#include "psk_module/setup_controls.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolmira::psk {
namespace {

TEST(SetupControls, BarsWithTheirRangesAndSteps) {
    // initial is where the bar's thumb starts, while fallback is the value used when the key is
    // missing from the file; they differ for every bar, for example CF starts at 500 and falls
    // back to 1500.
    struct Case { SetupBar bar; int32_t min, max, arrow, page, initial; const char* rangeText; const char* key; int32_t fallback; };
    const Case cases[] = {
        {SetupBar::SR, 0, 50, 1, 1, 0, "0-50", "SEARCHRANCH", 25},
        {SetupBar::AFC, 0, 1000, 5, 5, 0, "0-1000Hz", "AFCLIMIT", 50},
        {SetupBar::Squelch, 0, 99, 1, 1, 0, "0-99", "SQUELCH", 50},
        {SetupBar::CF, 100, 3500, 10, 10, 500, "100-3500Hz", "CENTERFREQUENCY", 1500},
    };
    for (const Case& c : cases) {
        const ScrollBarRule& rule = RuleOf(c.bar);
        EXPECT_EQ(rule.bar, c.bar);
        EXPECT_EQ(rule.min, c.min);
        EXPECT_EQ(rule.max, c.max);
        EXPECT_EQ(rule.arrowStep, c.arrow);
        EXPECT_EQ(rule.pageStep, c.page);
        EXPECT_EQ(rule.initial, c.initial);
        EXPECT_STREQ(rule.rangeText, c.rangeText);
        EXPECT_STREQ(rule.key, c.key);
        EXPECT_EQ(rule.defaultValue, c.fallback);
    }
}

// As on a vertical scroll bar, Down raises the value and Up lowers it, and every result is held
// within the bar's range. Dragging the thumb leaves the value alone and releasing it takes the
// thumb position, clamped (400 gives 50). A step from INT32_MAX lands on 99 rather than
// overflowing.
TEST(SetupControls, ScrollingMovesDownwardsToHigherValuesWithinTheRange) {
    struct Case { SetupBar bar; int32_t from; ScrollRequest request; int32_t thumb; int32_t to; };
    const Case cases[] = {
        {SetupBar::CF, 1500, ScrollRequest::ArrowDown, 0, 1510},
        {SetupBar::CF, 1500, ScrollRequest::ArrowUp, 0, 1490},
        {SetupBar::CF, 3495, ScrollRequest::PageDown, 0, 3500},
        {SetupBar::CF, 105, ScrollRequest::PageUp, 0, 100},
        {SetupBar::AFC, 50, ScrollRequest::PageDown, 0, 55},
        {SetupBar::AFC, 0, ScrollRequest::ArrowUp, 0, 0},
        {SetupBar::SR, 25, ScrollRequest::ThumbReleased, 40, 40},
        {SetupBar::SR, 25, ScrollRequest::ThumbReleased, 400, 50},
        {SetupBar::SR, 25, ScrollRequest::ThumbDragging, 40, 25},
        {SetupBar::Squelch, 50, ScrollRequest::Top, 0, 0},
        {SetupBar::Squelch, 50, ScrollRequest::Bottom, 0, 99},
        {SetupBar::Squelch, std::numeric_limits<int32_t>::max(), ScrollRequest::ArrowDown, 0, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrolledValue(RuleOf(c.bar), c.from, c.request, c.thumb), c.to)
            << static_cast<int>(c.bar) << " from " << c.from << " request " << static_cast<int>(c.request);
}

// A stored value outside the range moves to the nearer end, even from INT32_MIN.
TEST(SetupControls, StoredValueOutsideABarStandsAtTheNearerEnd) {
    EXPECT_EQ(WithinBar(RuleOf(SetupBar::SR), 80), 50);
    EXPECT_EQ(WithinBar(RuleOf(SetupBar::SR), -1), 0);
    EXPECT_EQ(WithinBar(RuleOf(SetupBar::CF), 50), 100);
    EXPECT_EQ(WithinBar(RuleOf(SetupBar::CF), 1500), 1500);
    EXPECT_EQ(WithinBar(RuleOf(SetupBar::AFC), std::numeric_limits<int32_t>::min()), 0);
}

// PttMode matches 0 to 3, ComPort 1 to 8 and Card -1 to 2. Any other stored value matches no
// option at all, rather than being clamped the way bar values are.
TEST(SetupControls, OptionsMatchOnlyTheirOwnValues) {
    struct Case { OptionGroup group; int32_t stored; std::optional<int32_t> option; };
    const Case cases[] = {
        {OptionGroup::PttMode, 0, 0},   {OptionGroup::PttMode, 3, 3},   {OptionGroup::PttMode, 4, std::nullopt},
        {OptionGroup::PttMode, -1, std::nullopt},
        {OptionGroup::ComPort, 1, 1},   {OptionGroup::ComPort, 8, 8},   {OptionGroup::ComPort, 9, std::nullopt},
        {OptionGroup::ComPort, 0, std::nullopt},
        {OptionGroup::Card, -1, -1},    {OptionGroup::Card, 2, 2},      {OptionGroup::Card, 3, std::nullopt},
        {OptionGroup::Card, -2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchingOption(c.group, c.stored), c.option) << static_cast<int>(c.group) << " " << c.stored;
}

// Only 10 to 100 inclusive is accepted. Anything else, whether just outside the range or far off,
// becomes 50.
TEST(SetupControls, IntensityOutsideTenToHundredFallsBackToFifty) {
    struct Case { int32_t stored, accepted; };
    const Case cases[] = {{5, 50}, {9, 50}, {10, 10}, {100, 100}, {101, 50}, {150, 50}, {-70000, 50}};
    for (const Case& c : cases) EXPECT_EQ(AcceptedIntensity(c.stored), c.accepted) << c.stored;
}

// The hertz bars and the intensity start with a space, while Squelch shows a bare number with no
// unit.
TEST(SetupControls, LabelTexts) {
    EXPECT_EQ(BarValueText(SetupBar::SR, 25), " 25 Hz");
    EXPECT_EQ(BarValueText(SetupBar::AFC, 0), " 0 Hz");
    EXPECT_EQ(BarValueText(SetupBar::CF, 1510), " 1510 Hz");
    EXPECT_EQ(BarValueText(SetupBar::Squelch, 50), "50");
    EXPECT_EQ(IntensityText(50), " 50");
}

}  // namespace
}  // namespace tolmira::psk
