// Test signals for the PSK31 modem: a whole transmission rendered from a text, and the text a
// receiver decodes from it (edit_distance.h scores it).
#pragma once

#include "modems/psk31/psk31_modem.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolmira::modem {

// The transmitter's whole output for text (preamble, text, postamble; no CW identification),
// on the float scale with full scale 1. The carrier may drift by driftHzPerS.
std::vector<float> Psk31Signal(std::string_view text, double frequencyHz, psk31::Mode mode,
                               double driftHzPerS = 0.0);

// Decodes samples in blocks of blockSize, as a sound card delivers them.
std::string DecodeAll(psk31::Receiver& receiver, const std::vector<int16_t>& samples, size_t blockSize = 512);

// Decodes samples, keeping only what the receiver prints from the start of the signal at
// fromSample until latencySamples after its end at toSample: text decoded from the noise around a
// signal does not count against it.
std::string DecodeSpan(psk31::Receiver& receiver, const std::vector<int16_t>& samples, size_t fromSample,
                       size_t toSample, size_t latencySamples);

}  // namespace tolmira::modem
