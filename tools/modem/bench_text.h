// What the modem benchmarks send, how they score it and how they print their rows. The character error rate is the edit
// distance between the sent text and the received one over the sent length, where text received
// before and after the transmission (decoded from the noise padding) costs nothing.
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

// Edit distance between sent and the best-matching stretch of received.
size_t EditErrors(const std::string& sent, const std::string& received);

// One row of a table, printf-style (C99 formats on every platform); at most 511 characters.
std::string Row(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));

}  // namespace tolmira::modem
