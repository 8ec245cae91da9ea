/*
 * Checks the number-to-text helpers, half-to-even rounding, and LeadingNumber, which reads the
 * number that a label starts with.
 */
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolmira {
namespace {

TEST(NumberText, PlainAndBlankDecimal) {
    struct Case { int64_t value; const char* plain; const char* blank; };
    // BlankDecimal puts a space in front of any value that is not negative, including 0. The int32
    // extremes print in full.
    const Case cases[] = {
        {0, "0", " 0"},        {7, "7", " 7"},          {1500, "1500", " 1500"},
        {-20, "-20", "-20"},   {-1, "-1", "-1"},        {2147483647, "2147483647", " 2147483647"},
        {-2147483648LL, "-2147483648", "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainDecimal(c.value), c.plain) << c.value;
        EXPECT_EQ(BlankDecimal(c.value), c.blank) << c.value;
    }
}

TEST(NumberText, BlankDecimalRealHasNoTrailingZeros) {
    struct Case { double value; const char* text; };
    // Trailing fractional zeros and a bare point drop away: 1.20 prints as 1.2 and 1.00 as 1, and
    // -0.0 prints like 0.
    const Case cases[] = {
        {116 / 100.0, " 1.16"}, {120 / 100.0, " 1.2"}, {100 / 100.0, " 1"}, {0.0, " 0"},
        {-0.0, " 0"},           {-0.5, "-0.5"},        {1500.0, " 1500"},   {384.02, " 384.02"},
        {5 / 100.0, " 0.05"},
    };
    for (const Case& c : cases) EXPECT_EQ(BlankDecimalReal(c.value), c.text) << c.value;
}

TEST(NumberText, RoundsHalvesToEven) {
    struct Case { double value; int32_t rounded; };
    // Exact halves go to the even neighbour and anything else to the nearest integer. For example,
    // 384.02 * 3.90625 = 1500.078125 gives 1500. Values beyond int32 stop at its limits, and NaN
    // gives 0.
    const Case cases[] = {
        {0.5, 0},     {1.5, 2},     {2.5, 2},      {3.5, 4},     {-0.5, 0},   {-1.5, -2},
        {-2.5, -2},   {2.4999, 2},  {2.5001, 3},   {-2.6, -3},   {390.625, 391},
        {384.02 * 3.90625, 1500},   {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(NumberText, LeadingNumberOfALabel) {
    struct Case { const char* text; double number; };
    // Leading blanks are skipped, and reading stops at the first character that cannot continue a
    // plain decimal. So 0x10 reads 0, 1e3 reads 1, and text without digits gives 0.
    const Case cases[] = {
        {" 1500", 1500}, {"1500", 1500}, {"-20", -20},     {"  12.5Hz", 12.5}, {"0", 0},
        {"", 0},         {"abc", 0},     {"   ", 0},       {"12abc", 12},      {"-", 0},
        {".5", 0.5},     {"0x10", 0},    {"1e3", 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tolmira
