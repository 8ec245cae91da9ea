// The code tables against the published ITA2 chart with the US figures case: each row gives the
// five units in line order (first data bit first) as the chart prints them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modems/rtty/ita2.h"

namespace tolmira::rtty {
namespace {

// One row of the chart below; units is read left to right.
struct ChartRow {
    const char* units;  // 1 = mark, first unit first
    char letter;        // 0 where the chart shows a function
    char figure;
};

// Its 32 rows cover every five-unit code once. The letter is 0 for the all-zero code and for the
// two shift codes, and S's figure is '\a', the alert character.
const ChartRow kChart[] = {
    {"00000", 0, 0},       {"11000", 'A', '-'},  {"10011", 'B', '?'},  {"01110", 'C', ':'},
    {"10010", 'D', '$'},   {"10000", 'E', '3'},  {"10110", 'F', '!'},  {"01011", 'G', '&'},
    {"00101", 'H', '#'},   {"01100", 'I', '8'},  {"11010", 'J', '\''}, {"11110", 'K', '('},
    {"01001", 'L', ')'},   {"00111", 'M', '.'},  {"00110", 'N', ','},  {"00011", 'O', '9'},
    {"01101", 'P', '0'},   {"11101", 'Q', '1'},  {"01010", 'R', '4'},  {"10100", 'S', '\a'},
    {"00001", 'T', '5'},   {"11100", 'U', '7'},  {"01111", 'V', ';'},  {"11001", 'W', '2'},
    {"10111", 'X', '/'},   {"10101", 'Y', '6'},  {"10001", 'Z', '"'},  {"00100", ' ', ' '},
    {"00010", '\r', '\r'}, {"01000", '\n', '\n'}, {"11011", 0, 0},     {"11111", 0, 0},
};

// Unit i sets bit i, so the first unit is the least significant bit. For example, "11000" gives
// bits 0 and 1, which is 0x03 (A), and "11011" gives 1+2+8+16, which is 0x1B.
uint8_t CodeFromUnits(const std::string& units) {
    uint8_t code = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == '1') code |= static_cast<uint8_t>(1u << i);
    }
    return code;
}

TEST(Ita2Table, EveryCodeMatchesThePublishedChart) {
    std::vector<bool> seen(32, false);
    for (const ChartRow& row : kChart) {
        const uint8_t code = CodeFromUnits(row.units);
        seen[code] = true;
        EXPECT_EQ(Ita2Character(code, Ita2Case::Letters), row.letter) << row.units;
        EXPECT_EQ(Ita2Character(code, Ita2Case::Figures), row.figure) << row.units;
    }
    // With 32 rows and every code seen, no code is listed twice and none is missing.
    for (int code = 0; code < 32; ++code) EXPECT_TRUE(seen[static_cast<size_t>(code)]) << code;
    EXPECT_EQ(kCodeFigures, CodeFromUnits("11011"));
    EXPECT_EQ(kCodeLetters, CodeFromUnits("11111"));
    EXPECT_EQ(kCodeSpace, CodeFromUnits("00100"));
}

struct EncodeCase {
    const char* text;
    bool unshiftOnSpace;
    std::vector<uint8_t> codes;
};

class Ita2EncodeTest : public testing::TestWithParam<EncodeCase> {};

// One encoder serves a whole string, so its current case carries from character to character. "ET"
// gets no shift, which shows it starts in letters.
TEST_P(Ita2EncodeTest, InsertsShiftsWhereTheCaseChanges) {
    const EncodeCase& c = GetParam();
    Ita2Encoder encoder(c.unshiftOnSpace);
    std::vector<uint8_t> codes;
    for (const char* p = c.text; *p; ++p) encoder.Encode(*p, codes);
    EXPECT_EQ(codes, c.codes);
}

// E=0x01 T=0x10 3=0x01 7=0x07 A=0x03 space=0x04 FIGS=0x1B LTRS=0x1F
INSTANTIATE_TEST_SUITE_P(
    Cases, Ita2EncodeTest,
    testing::Values(EncodeCase{"ET", true, {0x01, 0x10}},
                    EncodeCase{"et", true, {0x01, 0x10}},
                    EncodeCase{"E3", true, {0x01, 0x1B, 0x01}},
                    EncodeCase{"3E", true, {0x1B, 0x01, 0x1F, 0x01}},
                    EncodeCase{"73 73", true, {0x1B, 0x07, 0x01, 0x04, 0x1B, 0x07, 0x01}},
                    EncodeCase{"73 73", false, {0x1B, 0x07, 0x01, 0x04, 0x07, 0x01}},
                    EncodeCase{"3 A", true, {0x1B, 0x01, 0x04, 0x03}},
                    EncodeCase{"3 A", false, {0x1B, 0x01, 0x04, 0x1F, 0x03}},
                    EncodeCase{"A\r\n3", true, {0x03, 0x08, 0x02, 0x1B, 0x01}},
                    EncodeCase{"A~{3", true, {0x03, 0x1B, 0x01}}));

struct DecodeCase {
    std::vector<uint8_t> codes;
    bool unshiftOnSpace;
    const char* text;
};

class Ita2DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(Ita2DecodeTest, FollowsTheShifts) {
    const DecodeCase& c = GetParam();
    Ita2Decoder decoder(c.unshiftOnSpace);
    std::string text;
    for (uint8_t code : c.codes) decoder.Decode(code, text);
    EXPECT_EQ(text, c.text);
}

// With unshift on space, the figures 0x07 and 0x01 after a space read as "UE". Code 0x00 and the
// LTRS codes add no text. Under FIGS, 0x05 is S's figure '\a', while CR and LF are the same in
// both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ita2DecodeTest,
    testing::Values(DecodeCase{{0x01, 0x10}, true, "ET"},
                    DecodeCase{{0x1B, 0x07, 0x01, 0x04, 0x07, 0x01}, true, "73 UE"},
                    DecodeCase{{0x1B, 0x07, 0x01, 0x04, 0x07, 0x01}, false, "73 73"},
                    DecodeCase{{0x1B, 0x01, 0x1F, 0x01}, false, "3E"},
                    DecodeCase{{0x00, 0x1F, 0x1F, 0x03}, true, "A"},
                    DecodeCase{{0x1B, 0x05, 0x08, 0x02}, true, "\a\r\n"}));

}  // namespace
}  // namespace tolmira::rtty
