// The settings dialog's controls as data: the four vertical scroll bars with their ranges and
// steps, the option groups with the value each option stands for, and the texts the dialog's
// labels show. The vertical bars grow downwards: the top end is the lowest value, so a click
// on the lower arrow adds the arrow step.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tolmira::psk {

enum class SetupBar { SR, AFC, Squelch, CF };

struct ScrollBarRule {
    SetupBar bar;
    int32_t min, max;
    int32_t arrowStep, pageStep;
    int32_t initial;          // value before the dialog's opening sets it
    const char* rangeText;    // the label's text until the bar's action first runs
    const char* key;          // the exchange-file key the bar stands for
    int32_t defaultValue;     // when the key is missing
};

inline constexpr int kSetupBarCount = 4;
const ScrollBarRule& RuleOf(SetupBar bar);
std::span<const ScrollBarRule, kSetupBarCount> SetupBarRules();

// What a scroll bar was asked to do, as the platform reports it.
enum class ScrollRequest {
    ArrowUp,        // upper arrow or arrow key up: one arrow step lower
    ArrowDown,      // lower arrow or arrow key down: one arrow step higher
    PageUp,         // track above the thumb or page key up: one page step lower
    PageDown,       // track below the thumb or page key down: one page step higher
    ThumbReleased,  // the dragged thumb let go: its position
    ThumbDragging,  // the thumb still being dragged: nothing yet
    Top,            // Home key: the lowest value
    Bottom,         // End key: the highest value
};

// The bar's value after a request, kept within its range.
int32_t ScrolledValue(const ScrollBarRule& rule, int32_t current, ScrollRequest request, int32_t thumbPosition);

// A stored value outside the bar's range stands at the nearer end.
int32_t WithinBar(const ScrollBarRule& rule, int32_t stored);

enum class OptionGroup { PttMode, ComPort, Card };

// The values the options of a group stand for, in the order of the options:
// PttMode 0..3 (none, RTS only, DTR only, RTS and DTR), ComPort 1..8, Card -1..2.
std::span<const int32_t> OptionValues(OptionGroup group);

// The option of a group that stands for a stored value; nothing when none does.
std::optional<int32_t> MatchingOption(OptionGroup group, int32_t stored);

// The waterfall intensity slider: 10..100, arrow step 1, page step 5, 50 at first.
inline constexpr int32_t kIntensityMin = 10;
inline constexpr int32_t kIntensityMax = 100;
inline constexpr int32_t kIntensityArrowStep = 1;
inline constexpr int32_t kIntensityPageStep = 5;
inline constexpr int32_t kIntensityFallback = 50;
inline constexpr char kIntensityInitialText[] = "10";
inline constexpr char kVersionInitialText[] = "DLLVersion";

// An intensity outside 10..100 becomes 50 (the default, not the nearer end).
int32_t AcceptedIntensity(int32_t stored);

// SR_Hz, AFC_Hz and CF_Hz: blank form and " Hz" (" 25 Hz"); SQ_Hz: plain ("50").
std::string BarValueText(SetupBar bar, int32_t value);

// WasserfallAnzeige: blank form (" 50").
std::string IntensityText(int32_t value);

// DLLVersion: "PSKCore.dll Version: " and the version / 100 in blank form, 116 giving
// "PSKCore.dll Version:  1.16" and 120 "PSKCore.dll Version:  1.2".
std::string VersionText(int32_t versionTimes100);

}  // namespace tolmira::psk
