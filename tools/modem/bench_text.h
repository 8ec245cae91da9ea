// Ordinary English for the benchmarks' character error rates: plain prose with capitals,
// digits and punctuation in everyday proportions.
#pragma once

#include <string>

namespace tolmira::modem {

// At least minimumChars characters, repeating the prose as often as needed.
std::string BenchText(size_t minimumChars);

}  // namespace tolmira::modem
