// What the modem benchmarks send and how they score it: ordinary English in upper case with
// figures, drawn from a fixed set of sentences by a seed, and the character error rate as the edit
// distance between the sent text and the received one over the sent length, where text received
// before and after the transmission (decoded from the noise padding) costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolmira::modem {

// At least `length` characters (whole sentences, single spaces between them), the same for a seed.
std::string EnglishText(size_t length, uint64_t seed);

// Edit distance between sent and the best-matching stretch of received.
size_t EditErrors(const std::string& sent, const std::string& received);

}  // namespace tolmira::modem
