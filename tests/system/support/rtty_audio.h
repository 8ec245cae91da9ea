// RTTY audio for the open RTTY program's system tests, made with the modem core itself, and how
// good a copy of it must be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolmira::testing {

// RTTY of the text with the modem's transmitter at its default settings (2125/2295 Hz, 45.45
// baud), half a second of silence either side, white noise at snrDb, as 16-bit samples.
std::vector<int16_t> RttyAudio(const std::string& text, double snrDb, uint64_t seed);

// A Wine program's audio on a busy machine loses a block now and then; a copy counts when at
// most this share of its characters is wrong.
inline constexpr size_t kCopyErrorDivisor = 5;
// Whether heard holds a copy of sent that good.
bool Copied(const std::string& heard, const std::string& sent);

}  // namespace tolmira::testing
