// Number texts and rounding shared by both modules.
//
// Two text forms exist: plain decimal (everything written to the exchange file) and
// blank-led decimal (labels and the engine-start message: one leading blank for zero
// or positive numbers). Every real-to-integer conversion rounds halves to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolmira {

// "1500", "-20": no blank, no leading zero.
std::string PlainDecimal(int64_t value);

// " 1500", "-20".
std::string BlankDecimal(int64_t value);

// " 1.16", " 1.2", "-0.5", " 384.02": decimal point only when needed, no trailing zeros.
std::string BlankDecimalReal(double value);

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); saturates at the
// 32-bit range so that junk from a label or the exchange file cannot overflow.
int32_t RoundHalfEven(double value);

// The number a text starts with, blanks before it skipped ("  1500Hz" -> 1500,
// "-20" -> -20, "abc" -> 0), the way a label's text is read back as a frequency.
double LeadingNumber(std::string_view text);

}  // namespace tolmira
