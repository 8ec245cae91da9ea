// Reading and writing the WAV files the modems decode and produce. Any PCM WAV a user may have
// recorded (8 to 48 kHz, mono or stereo, 8 or 16 bit) is turned into 16-bit mono at the rate the
// modem runs at; stereo is mixed down, other rates are resampled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolmira::audio {

struct WavReadResult {
    std::vector<int16_t> samples;  // mono, at the rate asked for
    std::string error;             // empty on success; otherwise a sentence a user can act on
};

// Reads path and converts it to 16-bit mono at targetRateHz.
WavReadResult ReadWavMono(const std::string& path, int targetRateHz);

// Writes 16-bit mono PCM. Returns an empty string on success, else what went wrong.
std::string WriteWavMono16(const std::string& path, const std::vector<int16_t>& samples, int rateHz);

}  // namespace tolmira::audio
