/*
 * Checks ParsePlayScript, which turns script text into steps (notifications with a message number
 * and two parameters, pauses, and a loop marker) and lists the lines it could not parse. FRAME
 * becomes message 2024, each CHARS value or TEXT byte becomes a 2025, and STATUS becomes a 2026.
 * Each FRAME also carries a shared spectrum shaped by the SPECTRUM and PEAK lines before it.
 */
#include "common/pskcore_protocol.h"
#include "standins/pskcore/play_script.h"

#include <gtest/gtest.h>

#include <string>

namespace tolmira::standin {
namespace {

using Kind = PlayStep::Kind;

// A step as one short text: "2024 1500 37", "pause 20", "loop".
std::string Describe(const PlayStep& step) {
    switch (step.kind) {
        case Kind::Pause: return "pause " + std::to_string(step.pauseMs);
        case Kind::Loop: return "loop";
        case Kind::Notify: break;
    }
    // Notify steps fall through to here and print as message, wParam, lParam.
    return std::to_string(step.message) + " " + std::to_string(step.wParam) + " " + std::to_string(step.lParam);
}

std::vector<std::string> Described(const PlayScript& script) {
    std::vector<std::string> steps;
    for (const PlayStep& step : script.steps) steps.push_back(Describe(step));
    return steps;
}

TEST(PlayScript, EachInstructionBecomesItsNotificationsAndPauses) {
    struct Case {
        const char* text;
        std::vector<std::string> steps;
    };
    // TEXT sends each byte as an unsigned value (0xE4 as 228) and keeps inner spaces. After
    // INTERVAL n, an n ms pause follows every notification until INTERVAL 0. Comments, blank lines
    // and CR line ends produce nothing.
    const Case cases[] = {
        {"FRAME 1500 37", {"2024 1500 37"}},
        {"FRAME -20 150", {"2024 -20 150"}},
        {"CHARS 72 0 9 255", {"2025 72 0", "2025 0 0", "2025 9 0", "2025 255 0"}},
        {"TEXT Hi there", {"2025 72 0", "2025 105 0", "2025 32 0", "2025 116 0", "2025 104 0", "2025 101 0",
                           "2025 114 0", "2025 101 0"}},
        {"TEXT \xE4", {"2025 228 0"}},
        {"STATUS 17\nSTATUS 5", {"2026 17 0", "2026 5 0"}},
        {"INTERVAL 20\nSTATUS 0\nCHARS 65 66", {"2026 0 0", "pause 20", "2025 65 0", "pause 20", "2025 66 0",
                                                 "pause 20"}},
        {"INTERVAL 20\nINTERVAL 0\nSTATUS 1", {"2026 1 0"}},
        {"WAIT 250\nLOOP", {"pause 250", "loop"}},
        {"# a comment\n\n   \r\nSTATUS 3\r\n", {"2026 3 0"}},
        {"  FRAME   1000\t5  ", {"2024 1000 5"}},
    };
    for (const Case& c : cases) {
        const PlayScript script = ParsePlayScript(c.text);
        EXPECT_EQ(Described(script), c.steps) << c.text;
        EXPECT_TRUE(script.badLines.empty()) << c.text;
    }
}

TEST(PlayScript, LinesThatDoNotParseAreSkippedAndNamed) {
    const PlayScript script = ParsePlayScript(
        "STATUS 0\nFRAME 1500\nFRAME 1500 x\nCHARS\nPEAK 5\nSPECTRUM 1,,2\nINTERVAL -5\nJUMP 3\nTEXT\nLOOP 2\n"
        "STATUS 99999999999\nSTATUS 1");
    EXPECT_EQ(Described(script), (std::vector<std::string>{"2026 0 0", "2026 1 0"}));
    EXPECT_EQ(script.badLines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(PlayScript, FramesCarryTheSpectrumAsItStoodAtTheirLine) {
    const PlayScript script = ParsePlayScript(
        "FRAME 1500 10\n"
        "SPECTRUM 5,7\n"
        "FRAME 1500 20\n"
        "PEAK 384 90 2\n"
        "PEAK 0 60\n"
        "PEAK 1023 61 4\n"
        "FRAME 1500 30\n"
        "STATUS 0\n"
        "FRAME 1500 40\n");
    ASSERT_EQ(script.steps.size(), 5u);
    for (size_t k : {0u, 1u, 2u, 4u}) {
        ASSERT_NE(script.steps[k].spectrum, nullptr) << k;
        ASSERT_EQ(script.steps[k].spectrum->size(), static_cast<size_t>(pskcore::kFftBins)) << k;
    }
    EXPECT_EQ(script.steps[3].spectrum, nullptr) << "only frames carry a spectrum";

    const Spectrum& silent = *script.steps[0].spectrum;
    EXPECT_EQ(silent, Spectrum(pskcore::kFftBins, 0));
    const Spectrum& pattern = *script.steps[1].spectrum;
    EXPECT_EQ(pattern[0], 5);
    EXPECT_EQ(pattern[1], 7);
    // SPECTRUM 5,7 repeats over every bin, so even bins hold 5 and odd bins hold 7.
    EXPECT_EQ(pattern[384], 5);
    EXPECT_EQ(pattern[1023], 7);
    const Spectrum& peaked = *script.steps[2].spectrum;
    // PEAK with a third value n sets the bins from centre - n to centre + n; without it, only the
    // one bin is set. The peak at 1023 is cut off at the last bin, and the peaks sit on top of the
    // earlier pattern.
    EXPECT_EQ(peaked[0], 60);
    EXPECT_EQ(peaked[1], 7);
    EXPECT_EQ(peaked[381], 7);
    for (int bin = 382; bin <= 386; ++bin) EXPECT_EQ(peaked[bin], 90) << bin;
    EXPECT_EQ(peaked[387], 7);
    EXPECT_EQ(peaked[1018], 5);
    for (int bin = 1019; bin <= 1023; ++bin) EXPECT_EQ(peaked[bin], 61) << bin;
    // An unchanged spectrum is shared, not copied per frame.
    EXPECT_EQ(script.steps[4].spectrum, script.steps[2].spectrum);
}

TEST(PlayScript, PatternSpectrumRepeatsItsValuesOverEveryBin) {
    const std::optional<Spectrum> spectrum = PatternSpectrum("0, 10,20 ");
    ASSERT_TRUE(spectrum.has_value());
    ASSERT_EQ(spectrum->size(), static_cast<size_t>(pskcore::kFftBins));
    // With three values the period is 3. Bin 4 (4 % 3 = 1) takes 10, bin 1022 (% 3 = 2) takes 20,
    // and bin 1023 (% 3 = 0) takes 0. Blanks around the values are allowed.
    EXPECT_EQ((*spectrum)[0], 0);
    EXPECT_EQ((*spectrum)[4], 10);
    EXPECT_EQ((*spectrum)[1022], 20);
    EXPECT_EQ((*spectrum)[1023], 0);
    for (const char* junk : {"", "1,", "a", "1;2", "3000000000"}) EXPECT_FALSE(PatternSpectrum(junk)) << junk;
}

}  // namespace
}  // namespace tolmira::standin
