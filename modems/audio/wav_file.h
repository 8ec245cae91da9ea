// Reading and writing the WAV files the modems decode and produce, whole. Any WAV a user may have
// recorded (see wav_layout.h) is turned into 16-bit mono at the rate the modem runs at; stereo is
// mixed down, other rates are resampled. Long recordings are better read as they are used
// (RecordingSource); this is for files known to be short, such as a transmission written by a test.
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
