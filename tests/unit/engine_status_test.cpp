/*
 * Tests how engine status codes map to the texts operators see, and the rules built on them: only
 * the exact RX Mode text lets a click tune, a level is clamped into the 0 to 100 bar, and a
 * receive-frequency notification yields only the display changes it needs. EngineStatusText
 * returns an empty optional for any code outside 0 to 3 and 10 to 33.
 */
#include "psk_module/engine_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace tolmira::psk {
namespace {

TEST(EngineStatus, TextsStandExactlyAsShownToOperators) {
    struct Case { int32_t code; const char* text; };
    // Texts are compared byte for byte, spelling and spacing included, so any change to the table
    // alters what operators see.
    const Case cases[] = {
        {0, "RX Mode"},
        {1, "TX Mode"},
        {2, "CPU to slow or busy"},
        {3, "Is finishing transmitting remaining characters in buffer and any CW ID"},
        {10, "Memory Allocation error"},
        {15, "Output buffers under-flowed"},
        {17, "Card doesn 't support 16bit, 8000Hz, Mono format"},
        {21, "Bad Device ID, Soundcard Not Present"},
        {24, "device Handle Is Invalid"},
        {26, "Function isn() 't supported"},
        {31, "Driver does not call DriverCallback"},
        {33, "Unknown Error"},
    };
    for (const Case& c : cases) {
        const auto text = EngineStatusText(c.code);
        ASSERT_TRUE(text.has_value()) << c.code;
        EXPECT_EQ(*text, c.text) << c.code;
    }
}

TEST(EngineStatus, EveryCodeOfTheTableHasItsOwnTextAndNoOtherCodeHasOne) {
    std::vector<std::string_view> seen;
    for (int32_t code = -5; code <= 40; ++code) {
        // The table covers 0 to 3 and 10 to 33, 4 + 24 = 28 codes, each with its own non-empty
        // text, as the size check below confirms.
        const bool listed = (code >= 0 && code <= 3) || (code >= 10 && code <= 33);
        const auto text = EngineStatusText(code);
        EXPECT_EQ(text.has_value(), listed) << code;
        if (text) {
            EXPECT_FALSE(text->empty()) << code;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), *text), 0) << code;
            seen.push_back(*text);
        }
    }
    EXPECT_EQ(seen.size(), 28u);
    // The int32_t extremes, far outside the scan, also get no text.
    EXPECT_FALSE(EngineStatusText(std::numeric_limits<int32_t>::min()));
    EXPECT_FALSE(EngineStatusText(std::numeric_limits<int32_t>::max()));
}

TEST(EngineStatus, OnlyTheExactRxModeTextTunes) {
    // The text comes from the table, so the check stays tied to whatever code 0 maps to.
    EXPECT_TRUE(TunesOnClick(*EngineStatusText(0)));
    for (const char* text : {"", "TX Mode", "RX Mode ", "rx mode", " RX Mode", "Unknown Error"})
        EXPECT_FALSE(TunesOnClick(text)) << '"' << text << '"';
}

TEST(EngineStatus, LevelOutsideTheBarShowsAtTheNearerBound) {
    struct Case { int32_t level; int shown; };
    // Values below 0 show as 0 and values above 100 as 100, down to the int32_t extremes.
    const Case cases[] = {
        {0, 0},     {37, 37},   {100, 100}, {101, 100}, {-1, 0},
        {std::numeric_limits<int32_t>::max(), 100}, {std::numeric_limits<int32_t>::min(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelBarValue(c.level), c.shown) << c.level;
}

TEST(EngineStatus, ReceiveFrequencyNotificationChangesOnlyWhatDiffers) {
    struct Case {
        const char* shownText; int shownLevel; int32_t frequency; int32_t level;
        std::optional<std::string> text; std::optional<int> bar;
    };
    // A field is set only when its shown value would change. Non-negative frequencies read with a
    // leading space, " 1500" or " 0", while -20 reads "-20", so a shown "0" still changes for
    // frequency 0; a level of 250 clamps to the 100 already shown and leaves the bar alone.
    const Case cases[] = {
        {"0", 0, 1500, 37, " 1500", 37},                // first notification
        {" 1500", 37, 1500, 37, std::nullopt, std::nullopt},
        {" 1500", 37, 1501, 37, " 1501", std::nullopt},
        {" 1500", 37, -20, 37, "-20", std::nullopt},
        {" 1500", 100, 1500, 250, std::nullopt, std::nullopt},  // 250 shows as 100 already
        {" 1500", 100, 1500, -3, std::nullopt, 0},
        {"0", 0, 0, 0, " 0", std::nullopt},
    };
    for (const Case& c : cases) {
        const ReceiveFrequencyUpdate update = ReceiveFrequencyChanges(c.shownText, c.shownLevel, c.frequency, c.level);
        EXPECT_EQ(update.frequencyText, c.text) << c.frequency << "/" << c.level;
        EXPECT_EQ(update.levelBarValue, c.bar) << c.frequency << "/" << c.level;
    }
}

}  // namespace
}  // namespace tolmira::psk
