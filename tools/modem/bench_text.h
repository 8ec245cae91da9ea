// What the benchmarks and the tests of both modes send: English as operators type it on the air,
// in mixed case for PSK31 (its varicode carries lower case) and in upper case with figures for
// RTTY (ITA2 has no lower case). The benchmarks' figures are reproduced from these texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolmira::modem {

// Ordinary English prose with capitals, digits and punctuation in everyday proportions: at least
// minimumChars characters, repeating the prose as often as needed.
std::string BenchText(size_t minimumChars);

// Ordinary English in upper case with figures, as RTTY carries it: at least `length` characters
// (whole sentences, single spaces between them), the same for a seed.
std::string EnglishText(size_t length, uint64_t seed);

// A short call in each mode's case, as its round-trip tests send it.
inline const std::string kMixedCaseCall = "CQ CQ de DL1ABC: the quick brown fox jumps over the lazy dog 0123456789?\r\n";
inline const std::string kUpperCaseCall = "CQ CQ DE W1AW W1AW PSE K. RST 599 599, NAME JOHN, QTH BOSTON. 73 AND GL";

}  // namespace tolmira::modem
