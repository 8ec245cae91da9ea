// RTTY signals for the tool and the benchmark: a text keyed by the transmitter, put on the air with
// noise padding before and after, and decoded again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rtty_modem.h"

namespace tolmira::modem {

// The clean keyed signal, full scale 1.0, idle LTRS before and after the text included.
std::vector<float> KeyRtty(const rtty::Settings& settings, const std::string& text);

// padSeconds of silence before and after, white noise over all at snrDb (counted on the clean
// signal alone), scaled so that the peaks stay well inside 16 bits.
std::vector<int16_t> OnAir(const std::vector<float>& clean, double snrDb, uint64_t seed, double padSeconds);

// The clean signal with silence around it, at the transmitter's level.
std::vector<int16_t> Padded(const std::vector<float>& clean, double padSeconds);

// Runs a receiver over the samples in blocks as a sound card delivers them.
std::string DecodeRtty(const rtty::Settings& settings, const std::vector<int16_t>& samples);

}  // namespace tolmira::modem
