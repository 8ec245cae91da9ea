// PSK31 audio for the open engine's system tests, made and read with the modem core itself: a
// text keyed at a frequency with noise around it, and the text a receiver tuned there decodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolmira::testing {

// BPSK31 at hz with a second of noise before and after, at snrDb in 3000 Hz (fixed seed).
std::vector<int16_t> Psk31Audio(const std::string& text, double hz, double snrDb, uint64_t seed);

// What a receiver tuned to hz (search range 25 Hz, squelch 50, as Faralon's defaults) decodes.
std::string DecodePsk31(const std::vector<int16_t>& samples, double hz);

}  // namespace tolmira::testing
