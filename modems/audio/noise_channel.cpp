/*
 * Measures mean power, adds seeded white Gaussian noise sized so that signal power over the noise
 * in 3000 Hz meets a given SNR, pads signals with silence, and converts floats to clipped 16-bit
 * PCM, either at a fixed scale or at a chosen RMS.
 */
#include "modems/audio/noise_channel.h"

#include <algorithm>
#include <cmath>

#include "modems/audio/gaussian.h"

namespace tolmira::audio {

double MeanPower(const std::vector<float>& samples) {
    // An empty vector gives 0 rather than a division by zero.
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return sum / static_cast<double>(samples.size());
}

void AddNoise(std::vector<float>& samples, double signalPower, double snrDb, int rateHz, uint64_t seed) {
    const double noiseIn3k = signalPower / std::pow(10.0, snrDb / 10.0);
    // Total variance is the 3000 Hz noise times (rateHz / 2) / 3000. With signalPower 0.5, 0 dB
    // and 8000 Hz: noiseIn3k 0.5, variance 0.5 * 4000 / 3000 = 0.667, sigma 0.816.
    const double sigma = std::sqrt(noiseIn3k * (rateHz / 2.0) / 3000.0);
    Gaussian gauss(seed);
    for (float& v : samples) v += static_cast<float>(sigma * gauss.Next());
}

std::vector<float> WithSilence(const std::vector<float>& signal, size_t padSamples) {
    std::vector<float> padded(padSamples, 0.0f);
    padded.insert(padded.end(), signal.begin(), signal.end());
    padded.resize(padded.size() + padSamples, 0.0f);
    return padded;
}

std::vector<float> WithSilenceAndNoise(const std::vector<float>& signal, size_t padSamples, double signalPower,
                                       double snrDb, int rateHz, uint64_t seed) {
    std::vector<float> air = WithSilence(signal, padSamples);
    AddNoise(air, signalPower, snrDb, rateHz, seed);
    return air;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, float scale) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::round(static_cast<double>(samples[i]) * scale * 32767.0);
        // The clamp comes before the cast, because a double outside int16's range has no defined
        // conversion.
        out[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    return out;
}

std::vector<int16_t> ToPcm16AtRms(const std::vector<float>& samples, double rms) {
    // The 1e-12 floor keeps all-zero input from dividing by zero; its zeros stay zero at any gain.
    const double own = std::sqrt(std::max(MeanPower(samples), 1e-12));
    return ToPcm16(samples, static_cast<float>(rms / own));
}

}  // namespace tolmira::audio
