/*
 * Holds the settings dialog's rules as tables: one ScrollBarRule per bar and one value list per
 * option group. Around the tables, functions clamp stored values, apply scroll requests, match
 * stored values to options and format the dialog's texts. RuleOf indexes kBars by the SetupBar
 * value, so each row's position must match its enum value.
 */
#include "psk_module/setup_controls.h"

#include <algorithm>
#include <array>

#include "common/number_text.h"
#include "psk_module/soundcard_keys.h"

namespace tolmira::psk {
namespace {

// Rows are in the order SR, AFC, Squelch, CF, which is the order RuleOf's indexing relies on.
constexpr std::array<ScrollBarRule, kSetupBarCount> kBars{{
    {SetupBar::SR, 0, 50, 1, 1, 0, "0-50", key::kSearchRange, key::kDefaultSearchRange},
    {SetupBar::AFC, 0, 1000, 5, 5, 0, "0-1000Hz", key::kAfcLimit, key::kDefaultAfcLimit},
    {SetupBar::Squelch, 0, 99, 1, 1, 0, "0-99", key::kSquelch, key::kDefaultSquelch},
    {SetupBar::CF, 100, 3500, 10, 10, 500, "100-3500Hz", key::kCenterFrequency, key::kDefaultCenterFrequency},
}};

constexpr std::array<int32_t, 4> kPttModes{0, 1, 2, 3};
constexpr std::array<int32_t, 8> kComPorts{1, 2, 3, 4, 5, 6, 7, 8};
// Values in the order of the dialog's options, so the nth control stands for the nth value; the
// card list starts at -1.
constexpr std::array<int32_t, 4> kCards{-1, 0, 1, 2};

}  // namespace

const ScrollBarRule& RuleOf(SetupBar bar) {
    return kBars[static_cast<size_t>(bar)];
}

std::span<const ScrollBarRule, kSetupBarCount> SetupBarRules() {
    return kBars;
}

int32_t WithinBar(const ScrollBarRule& rule, int32_t stored) {
    return std::clamp(stored, rule.min, rule.max);
}

// Up requests move toward min and Down toward max. With AFC at 998, ArrowDown gives 1003, which is
// clamped to 1000. ThumbDragging keeps the current value but still clamps it.
int32_t ScrolledValue(const ScrollBarRule& rule, int32_t current, ScrollRequest request, int32_t thumbPosition) {
    // 64 bits so that a step from a value at the end of the 32-bit range cannot overflow.
    int64_t value = current;
    switch (request) {
        case ScrollRequest::ArrowUp: value -= rule.arrowStep; break;
        case ScrollRequest::ArrowDown: value += rule.arrowStep; break;
        case ScrollRequest::PageUp: value -= rule.pageStep; break;
        case ScrollRequest::PageDown: value += rule.pageStep; break;
        // The thumb position is taken as it is and then clamped like any other result.
        case ScrollRequest::ThumbReleased: value = thumbPosition; break;
        case ScrollRequest::ThumbDragging: break;
        case ScrollRequest::Top: value = rule.min; break;
        case ScrollRequest::Bottom: value = rule.max; break;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(value, rule.min, rule.max));
}

std::span<const int32_t> OptionValues(OptionGroup group) {
    switch (group) {
        case OptionGroup::PttMode: return kPttModes;
        case OptionGroup::ComPort: return kComPorts;
        case OptionGroup::Card: return kCards;
    }
    // Reached only for a value outside the enum; the empty span then makes MatchingOption return
    // nothing.
    return {};
}

// A stored value is kept only if its group lists it: COM port 9 gives nothing, card -1 gives -1.
std::optional<int32_t> MatchingOption(OptionGroup group, int32_t stored) {
    const std::span<const int32_t> values = OptionValues(group);
    if (std::find(values.begin(), values.end(), stored) == values.end()) return std::nullopt;
    return stored;
}

int32_t AcceptedIntensity(int32_t stored) {
    return stored >= kIntensityMin && stored <= kIntensityMax ? stored : kIntensityFallback;
}

std::string BarValueText(SetupBar bar, int32_t value) {
    // Squelch shows a bare number; the other three bars show BlankDecimal followed by " Hz".
    return bar == SetupBar::Squelch ? PlainDecimal(value) : BlankDecimal(value) + " Hz";
}

std::string IntensityText(int32_t value) {
    return BlankDecimal(value);
}

std::string VersionText(int32_t versionTimes100) {
    // The division by 100.0 is done in reals, so 125 becomes 1.25 before formatting.
    return "PSKCore.dll Version: " + BlankDecimalReal(versionTimes100 / 100.0);
}

}  // namespace tolmira::psk
