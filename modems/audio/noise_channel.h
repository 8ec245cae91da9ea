// White Gaussian noise at a given SNR, the channel every other one adds to (hf_channel.h has the
// path itself). Every random draw comes from the seed given, so each figure of a test or a
// benchmark can be reproduced.
//
// SNR is counted as the modem notes define it: the mean square of the clean keyed signal over the
// noise power in 3000 Hz, where real white noise of variance s2 at rate fs has s2 * 3000 / (fs / 2)
// in 3000 Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolmira::audio {

// Mean square of the samples.
double MeanPower(const std::vector<float>& samples);

// Adds white Gaussian noise so that signalPower / (noise power in 3000 Hz) is snrDb.
void AddNoise(std::vector<float>& samples, double signalPower, double snrDb, int rateHz, uint64_t seed);

// The signal with padSamples of silence before and after it, as a receiver meets it on the air.
std::vector<float> WithSilence(const std::vector<float>& signal, size_t padSamples);

// The signal as a receiver meets it on the air: padSamples of silence before and after, and white
// noise over all of it at snrDb counted on signalPower, the clean keyed signal's mean square (a
// fading path keeps it on average; a neighbour added to the signal does not count).
std::vector<float> WithSilenceAndNoise(const std::vector<float>& signal, size_t padSamples, double signalPower,
                                       double snrDb, int rateHz, uint64_t seed);

// Float samples (full scale 1.0) to 16-bit with clipping.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, float scale);

// To 16-bit scaled so that the samples' RMS is rms of full scale: a level that suits any SNR
// (0.2, about -14 dB, keeps signal and noise clear of clipping even at 0 dB).
std::vector<int16_t> ToPcm16AtRms(const std::vector<float>& samples, double rms);

}  // namespace tolmira::audio
