/*
 * Checks ParseStartLine and ModeOf. A line yields an option letter and a hex host handle in either
 * order, with a quoted path, extra spaces and lowercase hex accepted. When both are absent it
 * gives 's' and handle 0. ModeOf maps each of five letters to an audio input, a tone swap and
 * whether transmitting is allowed.
 */
#include "engines/mmtty/start_line.h"

#include <gtest/gtest.h>

namespace tolmira::mmtty {
namespace {

TEST(MmttyStartLine, MirevansLinesGiveTheOptionAndTheWindow) {
    struct Case {
        const char* line;
        char option;
        std::uintptr_t host;
    };
    const Case cases[] = {
        {"mmtty -s -h2F04A", 's', 0x2F04A},
        {"mmtty -t -hA5", 't', 0xA5},
        {"\"C:\\Program Files\\Mirevan\\mmtty.exe\" -u -hffff", 'u', 0xFFFF},
        {"mmtty   -r    -h10010  ", 'r', 0x10010},
        {"mmtty -m -hFFFFFFFF", 'm', 0xFFFFFFFF},
        {"mmtty -h1 -t", 't', 1},
        {"mmtty", 's', 0},
    };
    for (const Case& c : cases) {
        StartLine parsed = ParseStartLine(c.line);
        EXPECT_EQ(parsed.mode.option, c.option) << c.line;
        EXPECT_EQ(parsed.host, c.host) << c.line;
        EXPECT_EQ(parsed.problem, "") << c.line;
    }
}

// Refused: an unknown or uppercase option, an option without a dash, a double dash, and a handle
// that is empty, not hex, zero or 17 digits long. Each sets problem and leaves the mode at
// ModeOf('s').
TEST(MmttyStartLine, BadWordsAreNamedAndLeaveTheDefaults) {
    const char* lines[] = {"mmtty -x -h12", "mmtty -s -h", "mmtty -s -hXYZ", "mmtty -s -h0",
                           "mmtty -s -h12345678901234567", "mmtty -S -h12", "mmtty s -h12", "mmtty -h12 --t"};
    for (const char* line : lines) {
        StartLine parsed = ParseStartLine(line);
        EXPECT_NE(parsed.problem, "") << line;
        EXPECT_EQ(parsed.mode, ModeOf('s')) << line;
    }
}

TEST(MmttyStartLine, EachOptionHasItsMeaning) {
    struct Case {
        char option;
        AudioInput input;
        bool swapTones;
        bool transmitAllowed;
    };
    const Case cases[] = {{'s', AudioInput::SoundCard, false, true},
                          {'u', AudioInput::SoundCard, true, true},
                          {'r', AudioInput::WavFile, false, true},
                          {'t', AudioInput::SimulatedBand, false, true},
                          {'m', AudioInput::SoundCard, false, false}};
    for (const Case& c : cases) {
        StartMode mode = ModeOf(c.option);
        EXPECT_EQ(mode.option, c.option);
        EXPECT_EQ(mode.input, c.input) << c.option;
        EXPECT_EQ(mode.swapTones, c.swapTones) << c.option;
        EXPECT_EQ(mode.transmitAllowed, c.transmitAllowed) << c.option;
    }
}

}  // namespace
}  // namespace tolmira::mmtty
