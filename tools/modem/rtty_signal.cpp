#include "rtty_signal.h"

#include <algorithm>
#include <cmath>

#include "test_channel.h"

namespace tolmira::modem {

std::vector<float> KeyRtty(const rtty::Settings& settings, const std::string& text) {
    rtty::Transmitter transmitter(settings);
    transmitter.Queue(text);
    transmitter.Start();
    transmitter.Stop();
    std::vector<float> clean;
    int16_t block[1024];
    while (const size_t n = transmitter.Render(block, std::size(block))) {
        for (size_t i = 0; i < n; ++i) clean.push_back(block[i] / 32768.0f);
    }
    return clean;
}

std::vector<int16_t> OnAir(const std::vector<float>& clean, double snrDb, uint64_t seed, double padSeconds) {
    const size_t pad = static_cast<size_t>(padSeconds * rtty::kSampleRateHz);
    std::vector<float> air(pad, 0.0f);
    air.insert(air.end(), clean.begin(), clean.end());
    air.insert(air.end(), pad, 0.0f);
    const double signalPower = audio::MeanPower(clean);
    audio::AddNoise(air, signalPower, snrDb, rtty::kSampleRateHz, seed);
    // Noise and signal together at about -14 dB of full scale: no clipping even at 0 dB SNR.
    const double rms = std::sqrt(std::max(audio::MeanPower(air), 1e-12));
    return audio::ToPcm16(air, static_cast<float>(0.2 / rms));
}

std::vector<int16_t> Padded(const std::vector<float>& clean, double padSeconds) {
    const size_t pad = static_cast<size_t>(padSeconds * rtty::kSampleRateHz);
    std::vector<float> air(pad, 0.0f);
    air.insert(air.end(), clean.begin(), clean.end());
    air.insert(air.end(), pad, 0.0f);
    return audio::ToPcm16(air, 1.0f);
}

std::string DecodeRtty(const rtty::Settings& settings, const std::vector<int16_t>& samples) {
    rtty::Receiver receiver(settings);
    std::string text;
    constexpr size_t kBlock = 512;
    for (size_t i = 0; i < samples.size(); i += kBlock) {
        receiver.Process(samples.data() + i, std::min(kBlock, samples.size() - i), text);
    }
    return text;
}

}  // namespace tolmira::modem
