#include "tools/modem/rtty_signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "modems/audio/noise_channel.h"
#include "modems/rtty/ita2.h"

namespace tolmira::modem {
namespace {

// As the transmitter (modems/rtty/rtty_transmitter.cpp) keys.
constexpr int kIdleBefore = 5;
constexpr int kIdleAfter = 3;
constexpr int kRampSamples = 32;
// The FSK keying filter: a Gaussian low-pass of bandwidth 0.8 times the keying speed, so that a
// change of tone takes about 0.4 bit (9 ms at 45.45 Bd) from 10 % to 90 %.
constexpr double kKeyingFilterBt = 0.8;

struct KeyedSample {
    bool mark;
    bool bitStart;  // the first sample of an element (a bit, or the stop bits together)
    double gain;    // the key-up and key-down ramps
};

// The line as the sender keys it, sample by sample: the transmitter's own loop.
std::vector<KeyedSample> KeyLine(const rtty::Settings& settings, double baud, const std::string& text) {
    std::vector<uint8_t> codes(kIdleBefore, rtty::kCodeLetters);
    rtty::Ita2Encoder encoder(settings.unshiftOnSpace);
    encoder.ResetToLetters();
    for (char c : text) encoder.Encode(c, codes);
    codes.insert(codes.end(), kIdleAfter, rtty::kCodeLetters);

    const double bitSamples = rtty::kSampleRateHz / baud;
    const double charLength = (6.0 + settings.stopBits) * bitSamples;
    std::vector<KeyedSample> line;
    double charSamples = 0.0;
    size_t index = 0;
    int ramp = 0;
    int lastBit = -1;
    for (;;) {
        if (charSamples >= charLength) {
            charSamples -= charLength;
            lastBit = -1;
            if (++index == codes.size()) break;
        }
        if (ramp < kRampSamples) ++ramp;
        // Elements: the start bit, five data bits, and the stop bits as one.
        const int bit = std::min(static_cast<int>(charSamples / bitSamples), 6);
        const bool mark = bit == 0 ? false : bit >= 6 ? true : ((codes[index] >> (bit - 1)) & 1) != 0;
        line.push_back({mark, bit != lastBit, 0.5 - 0.5 * std::cos(std::numbers::pi * ramp / kRampSamples)});
        lastBit = bit;
        charSamples += 1.0;
    }
    // Key-down on the stop bit's mark tone.
    for (ramp = kRampSamples - 1; ramp >= 0; --ramp) {
        line.push_back({true, false, 0.5 - 0.5 * std::cos(std::numbers::pi * ramp / kRampSamples)});
    }
    return line;
}

// The keying (+1 mark, -1 space) through the Gaussian keying filter.
std::vector<double> ShapedKeying(const std::vector<KeyedSample>& line, double baud) {
    const double bandwidthHz = kKeyingFilterBt * baud;
    const double sigma = std::sqrt(std::log(2.0)) / (2.0 * std::numbers::pi * bandwidthHz) * rtty::kSampleRateHz;
    const int half = static_cast<int>(std::ceil(4.0 * sigma));
    std::vector<double> taps(static_cast<size_t>(2 * half + 1));
    double sum = 0.0;
    for (int k = -half; k <= half; ++k) sum += taps[static_cast<size_t>(k + half)] = std::exp(-0.5 * k * k / (sigma * sigma));
    for (double& t : taps) t /= sum;
    const long n = static_cast<long>(line.size());
    std::vector<double> shaped(line.size());
    for (long i = 0; i < n; ++i) {
        double y = 0.0;
        for (int k = -half; k <= half; ++k) {
            const long j = std::clamp(i - k, 0L, n - 1);
            y += taps[static_cast<size_t>(k + half)] * (line[static_cast<size_t>(j)].mark ? 1.0 : -1.0);
        }
        shaped[static_cast<size_t>(i)] = y;
    }
    return shaped;
}

}  // namespace

const char* KeyingName(Keying keying) {
    switch (keying) {
        case Keying::Afsk: return "afsk";
        case Keying::AfskSwitched: return "afsk-switched";
        case Keying::AfskJumps: return "afsk-jumps";
        case Keying::AfskRandom: return "afsk-random";
        case Keying::FskShaped: return "fsk-shaped";
    }
    return "";
}

std::optional<Keying> KeyingFromName(std::string_view name) {
    for (Keying keying : kAllKeyings) {
        if (name == KeyingName(keying)) return keying;
    }
    return std::nullopt;
}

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

std::vector<float> KeyRtty(const rtty::Settings& settings, const Sender& sender, const std::string& text) {
    const double baud = sender.baud > 0.0 ? sender.baud : settings.baud;
    const double markHz = settings.markHz, spaceHz = settings.spaceHz;
    const std::vector<KeyedSample> line = KeyLine(settings, baud, text);
    std::vector<double> shaped;
    if (sender.keying == Keying::FskShaped) shaped = ShapedKeying(line, baud);

    std::mt19937_64 random(sender.seed);
    const auto randomPhase = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53 * 2.0 * std::numbers::pi; };
    const double markStep = 2.0 * std::numbers::pi * markHz / rtty::kSampleRateHz;
    const double spaceStep = 2.0 * std::numbers::pi * spaceHz / rtty::kSampleRateHz;
    double phase = 0.0;
    double markPhase = 0.0, spacePhase = 0.0;
    if (sender.keying == Keying::AfskSwitched) {
        markPhase = randomPhase();
        spacePhase = randomPhase();
    }
    std::vector<float> clean(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const KeyedSample& s = line[i];
        double value = 0.0;
        switch (sender.keying) {
            case Keying::Afsk:
            case Keying::AfskJumps:
            case Keying::AfskRandom:
                if (sender.keying == Keying::AfskJumps && s.bitStart) phase = 0.0;
                if (sender.keying == Keying::AfskRandom && s.bitStart) phase = randomPhase();
                value = std::sin(phase);
                phase += s.mark ? markStep : spaceStep;
                break;
            case Keying::AfskSwitched:
                value = std::sin(s.mark ? markPhase : spacePhase);
                markPhase = std::fmod(markPhase + markStep, 2.0 * std::numbers::pi);
                spacePhase = std::fmod(spacePhase + spaceStep, 2.0 * std::numbers::pi);
                break;
            case Keying::FskShaped:
                value = std::sin(phase);
                phase += 0.5 * (markStep + spaceStep) + 0.5 * (markStep - spaceStep) * shaped[i];
                break;
        }
        if (phase > 2.0 * std::numbers::pi) phase -= 2.0 * std::numbers::pi;
        // The transmitter's 16-bit output.
        clean[i] = static_cast<float>(std::lround(16000.0 * s.gain * value) / 32768.0);
    }
    return clean;
}

std::vector<int16_t> OnAir(const std::vector<float>& clean, double snrDb, uint64_t seed, double padSeconds,
                           const std::vector<float>& neighbour) {
    std::vector<float> band = audio::WithSilence(clean, static_cast<size_t>(padSeconds * rtty::kSampleRateHz));
    for (size_t i = 0; i < band.size() && i < neighbour.size(); ++i) band[i] += neighbour[i];
    audio::AddNoise(band, audio::MeanPower(clean), snrDb, rtty::kSampleRateHz, seed);
    return audio::ToPcm16AtRms(band, 0.2);
}

std::vector<int16_t> Padded(const std::vector<float>& clean, double padSeconds) {
    return audio::ToPcm16(audio::WithSilence(clean, static_cast<size_t>(padSeconds * rtty::kSampleRateHz)), 1.0f);
}

std::vector<float> NeighbourStation(const rtty::Settings& settings, double markHz, const std::string& text,
                                    double power) {
    rtty::Settings other = settings;
    other.markHz = markHz;
    other.spaceHz = markHz + (settings.spaceHz - settings.markHz);
    std::vector<float> signal = KeyRtty(other, text);
    const double gain = std::sqrt(power / std::max(audio::MeanPower(signal), 1e-30));
    for (float& v : signal) v = static_cast<float>(v * gain);
    return signal;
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
