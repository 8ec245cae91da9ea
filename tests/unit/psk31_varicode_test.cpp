#include "modems/psk31/convolutional_code.h"
#include "modems/psk31/morse.h"
#include "modems/psk31/varicode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tolmira::psk31 {
namespace {

TEST(Varicode, EveryCodeIsValidAndUnique) {
    std::set<std::string> seen;
    for (int c = 0; c < 256; ++c) {
        const std::string code(VaricodeOf(static_cast<uint8_t>(c)));
        ASSERT_FALSE(code.empty()) << c;
        EXPECT_EQ(code.front(), '1') << c;
        EXPECT_EQ(code.back(), '1') << c;
        EXPECT_EQ(code.find("00"), std::string::npos) << c;
        EXPECT_EQ(code.find_first_not_of("01"), std::string::npos) << c;
        EXPECT_LE(code.size(), c < 128 ? 10u : 12u) << c;
        EXPECT_TRUE(seen.insert(code).second) << "code of " << c << " used twice";
    }
}

// Entries of the published table, spread over its parts.
TEST(Varicode, MatchesThePublishedTable) {
    struct Case { char c; const char* code; };
    const Case cases[] = {
        {' ', "1"},          {'e', "11"},        {'t', "101"},        {'o', "111"},       {'a', "1011"},
        {'\r', "11111"},     {'\n', "11101"},    {'E', "1110111"},    {'T', "1101101"},   {'A', "1111101"},
        {'0', "10110111"},   {'9', "110110111"}, {'.', "1010111"},    {',', "1110101"},   {'?', "1010101111"},
        {'z', "111010101"},  {'~', "1011010111"}, {'\0', "1010101011"}, {127, "1110110101"}, {'/', "110101111"},
    };
    for (const Case& c : cases) EXPECT_EQ(VaricodeOf(static_cast<uint8_t>(c.c)), c.code) << int(c.c);
}

// The extended codes worked out by hand from the rule that fixes them: the code words (a 1 at each
// end, no "00") the ASCII table leaves free, shortest first, each length in rising binary order.
// The ASCII table takes every code word of up to 9 bits and 40 of the 55 of 10 bits; the 15 left
// are 128-142, the 89 of 11 bits are 143-231, and the smallest 24 of 12 bits are 232-255.
TEST(Varicode, ExtendedCodesFollowTheFreeCodeWordsInOrder) {
    struct Case { int c; const char* code; };
    const Case cases[] = {
        {128, "1110111101"},   {129, "1110111111"},   {130, "1111010101"},   {141, "1111111101"},
        {142, "1111111111"},   {143, "10101010101"},  {144, "10101010111"},  {145, "10101011011"},
        {196, "11011111101"},  {214, "11110110101"},  {228, "11111110111"},  {231, "11111111111"},
        {232, "101010101011"}, {233, "101010101101"}, {246, "101011101101"}, {252, "101011111111"},
        {255, "101101011011"},
    };
    for (const Case& c : cases) EXPECT_EQ(VaricodeOf(static_cast<uint8_t>(c.c)), c.code) << c.c;
}

TEST(Varicode, DecoderGivesBackEveryCharacterBetweenGaps) {
    VaricodeDecoder decoder;
    std::string decoded;
    auto push = [&](const std::string& bits) {
        for (char b : bits) {
            if (const auto c = decoder.Push(b == '1')) decoded.push_back(static_cast<char>(*c));
        }
    };
    std::string sent;
    push("0000");
    for (int c = 0; c < 256; ++c) {
        sent.push_back(static_cast<char>(c));
        push(std::string(VaricodeOf(static_cast<uint8_t>(c))) + (c % 3 == 0 ? "0000" : "00"));
    }
    EXPECT_EQ(decoded, sent);
}

TEST(Varicode, BitsThatFormNoCodeGiveNothing) {
    struct Case { const char* bits; };
    // Twelve ones: a code word no byte has; fourteen and sixteen: longer than any code.
    const Case cases[] = {{"0011111111111100"}, {"001111111111111100"}, {"00111111111111111100"}};
    for (const Case& c : cases) {
        VaricodeDecoder decoder;
        std::string decoded;
        for (const char* b = c.bits; *b; ++b) {
            if (const auto ch = decoder.Push(*b == '1')) decoded.push_back(static_cast<char>(*ch));
        }
        EXPECT_EQ(decoded, "") << c.bits;
    }
}

TEST(ConvolutionalCode, IdleZerosStayZeros) {
    ConvolutionalEncoder encoder;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(encoder.Push(0), 0);
    // A single one touches the output for exactly the constraint length.
    EXPECT_NE(encoder.Push(1), 0);
    int touched = 1;
    for (int i = 0; i < 10; ++i) touched += encoder.Push(0) != 0 ? 1 : 0;
    EXPECT_LE(touched, 5);
}

TEST(Morse, KeysLettersWithStandardGaps) {
    struct Case { const char* text; std::vector<MorseElement> keying; };
    const Case cases[] = {
        {"E", {{true, 1}}},
        {"et", {{true, 1}, {false, 3}, {true, 3}}},
        {"E T", {{true, 1}, {false, 7}, {true, 3}}},
        {"A", {{true, 1}, {false, 1}, {true, 3}}},
        {"#", {}},
        {"5/", {{true, 1}, {false, 1}, {true, 1}, {false, 1}, {true, 1}, {false, 1}, {true, 1}, {false, 1}, {true, 1},
                {false, 3}, {true, 3}, {false, 1}, {true, 1}, {false, 1}, {true, 1}, {false, 1}, {true, 3},
                {false, 1}, {true, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<MorseElement> keying = MorseOf(c.text);
        ASSERT_EQ(keying.size(), c.keying.size()) << c.text;
        for (size_t i = 0; i < keying.size(); ++i) {
            EXPECT_EQ(keying[i].keyDown, c.keying[i].keyDown) << c.text << " " << i;
            EXPECT_EQ(keying[i].units, c.keying[i].units) << c.text << " " << i;
        }
    }
}

}  // namespace
}  // namespace tolmira::psk31
