// What the modem benchmarks send and how they score it. The character error rate is the edit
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

}  // namespace tolmira::modem
