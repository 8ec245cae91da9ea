// The receiver on a signal that fades: the squelch holds through a deep dip, prints nothing while
// the signal is under the noise, and prints again as soon as it is back.
#include "modems/audio/hf_channel.h"
#include "modems/audio/noise_channel.h"
#include "modems/psk31/psk31_modem.h"
#include "modems/psk31/psk31_symbols.h"
#include "modems/psk31/varicode.h"
#include "tools/modem/bench_text.h"
#include "tools/modem/channel_options.h"
#include "tools/modem/edit_distance.h"
#include "tools/modem/psk31_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tolmira::psk31 {
namespace {

const std::string& kText = modem::kMixedCaseCall;
constexpr double kHz = 1500.0;
constexpr size_t kPadSamples = 2 * kSampleRateHz;
constexpr int kPreambleSymbols = 64;
constexpr double kSymbolS = kSamplesPerSymbol / static_cast<double>(kSampleRateHz);

struct Fade {
    double startS;  // from the start of the signal
    double lengthS;
    double depthDb;
};

// The signal faded (20 ms ramps, as a path's fade is smooth at that scale), padded, in white noise
// at snrDb of the unfaded signal. As at the null of a real fade, the carrier comes out of it turned:
// a quarter turn, the worst for a BPSK carrier loop. So the faded signal crosses over to a copy
// sent a little higher, whose phase has drifted a quarter turn ahead by the middle of the fade.
std::vector<int16_t> Faded(const std::string& text, const Fade& fade, double snrDb, uint64_t seed) {
    const double middleS = fade.startS + fade.lengthS / 2;
    const std::vector<float> before = modem::Psk31Signal(text, kHz, Mode::Bpsk);
    const std::vector<float> after = modem::Psk31Signal(text, kHz + 0.25 / middleS, Mode::Bpsk);
    const double floorGain = std::pow(10.0, -fade.depthDb / 20.0);
    constexpr double kRampS = 0.02;
    std::vector<float> faded;
    for (size_t i = 0; i < before.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRateHz;
        const double into = std::min(t - fade.startS, fade.startS + fade.lengthS - t);
        const double edge = std::clamp(0.5 + into / kRampS, 0.0, 1.0);
        const float sample = t < middleS ? before[i] : after[i];
        faded.push_back(static_cast<float>(sample * (1.0 - edge * (1.0 - floorGain))));
    }
    return audio::ToPcm16(
        audio::WithSilenceAndNoise(faded, kPadSamples, audio::MeanPower(before), snrDb, kSampleRateHz, seed), 0.5f);
}

// How many characters of text were on the air, in whole or in part, during the fade.
int CharactersInside(const std::string& text, const Fade& fade) {
    int inside = 0;
    double at = kPreambleSymbols * kSymbolS;
    for (const char c : text) {
        const double end = at + (VaricodeOf(static_cast<uint8_t>(c)).size() + 2) * kSymbolS;
        if (end > fade.startS && at < fade.startS + fade.lengthS) ++inside;
        at = end;
    }
    return inside;
}

TEST(Psk31Fade, ADeepFadeCostsNoMoreThanTheCharactersInsideIt) {
    const std::string text = kText + kText + kText;
    // About 20 dB for half a second, deeper and longer, at different places in the text.
    const Fade fades[] = {{10.0, 0.5, 20.0}, {17.3, 0.5, 30.0}, {25.1, 1.0, 40.0}};
    for (const Fade& fade : fades) {
        const std::string label = std::to_string(fade.depthDb) + " dB at " + std::to_string(fade.startS) + " s";
        const std::vector<int16_t> audio = Faded(text, fade, 10.0, 21);
        Receiver receiver({.frequencyHz = kHz});
        // Symbol by symbol, to see when printing starts again.
        const size_t fadeEnd = kPadSamples + static_cast<size_t>((fade.startS + fade.lengthS) * kSampleRateHz);
        double reopenedAfterS = -1.0;
        std::string decoded;
        for (size_t at = 0; at < audio.size(); at += kSamplesPerSymbol) {
            receiver.Process(audio.data() + at, std::min<size_t>(kSamplesPerSymbol, audio.size() - at), decoded);
            const size_t now = at + kSamplesPerSymbol;
            if (now > fadeEnd && reopenedAfterS < 0.0 && receiver.SquelchOpen()) {
                reopenedAfterS = static_cast<double>(now - fadeEnd) / kSampleRateHz;
            }
        }
        EXPECT_LE(static_cast<int>(modem::EditErrors(text, decoded)), CharactersInside(text, fade))
            << label << ": " << decoded;
        // A character of English is about nine symbols with its gap.
        EXPECT_GE(reopenedAfterS, 0.0) << label;
        EXPECT_LE(reopenedAfterS, 9 * kSymbolS) << label;
    }
}

// A fading path at a low mean SNR: the squelch stops printing in its dips, but what was decoded
// meanwhile is printed once the signal is back, so the default setting loses no more than squelch 0.
TEST(Psk31Fade, WhatTheDipsOfAFadingPathStillReadIsPrintedOnceTheSignalIsBack) {
    const std::string text = kText + kText + kText + kText;
    const std::vector<float> signal = modem::Psk31Signal(text, kHz, Mode::Bpsk);
    for (const uint64_t seed : {31, 32, 33, 34, 35}) {
        modem::ChannelOptions poor;
        poor.path = audio::FindPathProfile("poor");
        poor.snrDb = -3.0;
        poor.seed = seed;
        const std::vector<int16_t> audio = modem::PutOnAir(signal, kSampleRateHz, poor);
        // PutOnAir puts a second of the band each side.
        const size_t second = kSampleRateHz;
        Receiver atDefaults({.frequencyHz = kHz});
        Receiver open({.frequencyHz = kHz, .squelch = 0});
        const size_t byDefaults =
            modem::EditErrors(text, modem::DecodeSpan(atDefaults, audio, second, audio.size() - second, second));
        const size_t byOpen = modem::EditErrors(text, modem::DecodeSpan(open, audio, second, audio.size() - second, second));
        EXPECT_LE(byDefaults, byOpen + 1) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tolmira::psk31
