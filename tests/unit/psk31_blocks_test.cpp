// The PSK31 receiver's blocks, each alone: what each must do for the whole to work, checked where
// a fault would not show plainly in the decoded text.
#include "modems/audio/gaussian.h"
#include "modems/psk31/acquisition_search.h"
#include "modems/psk31/bpsk_detector.h"
#include "modems/psk31/carrier_loop.h"
#include "modems/psk31/character_gate.h"
#include "modems/psk31/downconverter.h"
#include "modems/psk31/matched_filter.h"
#include "modems/psk31/psk31_squelch.h"
#include "modems/psk31/varicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace tolmira::psk31 {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Random BPSK symbols as the transmitter shapes them (raised-cosine pulses two symbols long), at
// the baseband rate, offsetHz from the mixer; white complex noise of the given power beside.
std::vector<Complex> Baseband(size_t symbols, double offsetHz, float amplitude, float noisePower, uint64_t seed) {
    audio::Gaussian gauss(seed);
    std::vector<Complex> out(symbols * kBasebandPerSymbol + kBasebandPerSymbol, Complex{0.0f, 0.0f});
    float phase = 1.0f;
    for (size_t k = 0; k < symbols; ++k) {
        if (gauss.Uniform() < 0.5) phase = -phase;
        for (int i = 0; i < 2 * kBasebandPerSymbol; ++i) {
            const size_t n = k * kBasebandPerSymbol + i;
            if (n < out.size()) out[n] += amplitude * phase * static_cast<float>(audio::RaisedCosine(i / (2.0 * kBasebandPerSymbol)));
        }
    }
    const float sigma = std::sqrt(noisePower / 2.0f);
    for (size_t n = 0; n < out.size(); ++n) {
        out[n] *= std::polar(1.0f, static_cast<float>(2.0 * std::numbers::pi * offsetHz * n / kBasebandRateHz));
        out[n] += Complex(sigma * static_cast<float>(gauss.Next()), sigma * static_cast<float>(gauss.Next()));
    }
    return out;
}

TEST(Psk31Downconverter, KeepsASignalNearTheMixerAndStopsOneFarAway) {
    struct Case { double offsetHz; double minGain; double maxGain; };
    // A carrier of amplitude a leaves a/2 at baseband. The search and the AFC reach 75 Hz from the
    // mixer; what lies beyond the 250 Hz the decimation folds over must not come in.
    const Case cases[] = {{0.0, 0.49, 0.51}, {30.0, 0.49, 0.51}, {-75.0, 0.45, 0.51}, {300.0, 0.0, 0.005},
                          {-350.0, 0.0, 0.005}};
    for (const Case& c : cases) {
        Downconverter down;
        down.Tune(1500.0);
        std::vector<Complex> baseband;
        for (int n = 0; n < 2 * kSampleRateHz; ++n) {
            const double t = static_cast<double>(n) / kSampleRateHz;
            const auto sample = static_cast<int16_t>(std::lround(16384.0 * std::cos(2.0 * std::numbers::pi * (1500.0 + c.offsetHz) * t)));
            Complex z;
            if (down.Push(sample, z)) baseband.push_back(z);
        }
        ASSERT_EQ(baseband.size(), 2u * static_cast<size_t>(kBasebandRateHz));
        double peak = 0.0;
        for (size_t i = baseband.size() / 2; i < baseband.size(); ++i) peak = std::max(peak, static_cast<double>(std::abs(baseband[i])));
        EXPECT_GE(peak, c.minGain * 0.5) << c.offsetHz;
        EXPECT_LE(peak, c.maxGain * 0.5) << c.offsetHz;
    }
}

TEST(Psk31MatchedFilter, EachNeighbourLeaksInWithASixth) {
    // One pulse alone: its peak at the symbol's instant, a sixth of it one symbol either side.
    MatchedFilter filter;
    std::vector<float> out;
    for (int n = 0; n < 6 * kBasebandPerSymbol; ++n) {
        const float pulse = n < 2 * kBasebandPerSymbol ? static_cast<float>(audio::RaisedCosine((n + 0.5) / (2.0 * kBasebandPerSymbol))) : 0.0f;
        out.push_back(filter.Push(Complex{pulse, 0.0f}).real());
    }
    const size_t peak = static_cast<size_t>(std::max_element(out.begin(), out.end()) - out.begin());
    ASSERT_GT(peak, static_cast<size_t>(kBasebandPerSymbol));
    EXPECT_NEAR(out[peak - kBasebandPerSymbol] / out[peak], kNeighbourLeak, 0.01);
    EXPECT_NEAR(out[peak + kBasebandPerSymbol] / out[peak], kNeighbourLeak, 0.01);
}

TEST(Psk31CarrierLoop, PullsInAFrequencyOffsetAndHoldsItThroughAFade) {
    // Farther off the search retunes the mixer: the loop only has to pull in what is left.
    for (const double offsetHz : {0.5, -1.0, 2.0}) {
        CarrierLoop loop;
        double mixerHz = 0.0;
        double phase = 0.0;
        float amplitude = 1.0f;
        for (int k = 0; k < 400; ++k) {
            // Half a second with nothing but noise-free zero symbols: the loop is told no error.
            amplitude = k >= 300 && k < 316 ? 0.0f : 1.0f;
            phase += 2.0 * std::numbers::pi * (offsetHz - mixerHz) / kBaud;
            const Complex r = loop.Derotate(std::polar(amplitude, static_cast<float>(phase)));
            const float sign = r.real() >= 0.0f ? 1.0f : -1.0f;
            mixerHz += loop.Steer(r.imag() * sign);
            if (k == 299 || k == 315) {
                EXPECT_NEAR(mixerHz, offsetHz, 0.05) << offsetHz << " at symbol " << k;
            }
        }
        EXPECT_NEAR(mixerHz, offsetHz, 0.05) << offsetHz;
    }
}

TEST(Psk31BpskDetector, DecidesEveryBitOnAPathTheLoopDoesNotFollow) {
    // Clean symbols (each neighbour leaking in with a sixth) whose phase turns by a fixed step a
    // symbol, as on a path the carrier loop does not follow: the changes between symbols decide,
    // the receiver is told so (the loop learns no drift from such a path), and every bit is right.
    struct Case {
        float turnPerSymbol;  // radians
        bool loopFollows;
    };
    const Case cases[] = {{0.0f, true}, {0.6f, false}, {-0.9f, false}};
    for (const Case& c : cases) {
        audio::Gaussian gauss(7);
        std::vector<float> symbols(600);
        std::vector<int> sent(symbols.size());
        float phase = 1.0f;
        for (size_t k = 0; k < symbols.size(); ++k) {
            const float next = gauss.Uniform() < 0.5 ? -phase : phase;
            sent[k] = next == phase ? 1 : 0;
            symbols[k] = phase = next;
        }
        BpskDetector detector;
        std::vector<int> bits;
        bool loopFollows = !c.loopFollows;
        for (size_t k = 1; k + 1 < symbols.size(); ++k) {
            const float y = symbols[k] + kNeighbourLeak * (symbols[k - 1] + symbols[k + 1]);
            const BpskDecision d = detector.Push(std::polar(y, c.turnPerSymbol * static_cast<float>(k)));
            if (d.bit) bits.push_back(*d.bit);
            loopFollows = d.loopFollows;
        }
        // The bits come out the detector's delay late; past the first hundred they are all right.
        size_t fewest = bits.size();
        for (size_t late = 0; late <= BpskDetector::kDelaySymbols; ++late) {
            size_t wrong = 0;
            for (size_t i = 100; i < bits.size() && i + late < sent.size(); ++i) wrong += bits[i] != sent[i + late];
            fewest = std::min(fewest, wrong);
        }
        EXPECT_EQ(fewest, 0u) << c.turnPerSymbol;
        EXPECT_EQ(loopFollows, c.loopFollows) << c.turnPerSymbol;
    }
}

TEST(Psk31AcquisitionSearch, FindsTheSignalsFrequency) {
    struct Case { double offsetHz; float neighbourAmplitude; };
    // The last: the neighbour 20 dB up 60 Hz away, whose products with the signal once buried its line.
    const Case cases[] = {{-20.0, 0.0f}, {7.5, 0.0f}, {18.0, 0.0f}, {0.0, 10.0f}};
    for (const Case& c : cases) {
        std::vector<Complex> band = Baseband(64, c.offsetHz, 1.0f, 0.1f, 3);
        const std::vector<Complex> neighbour = Baseband(64, c.offsetHz + 60.0, c.neighbourAmplitude, 0.0f, 4);
        for (size_t i = 0; i < band.size(); ++i) band[i] += neighbour[i];
        AcquisitionSearch search;
        std::optional<double> found;
        for (const Complex z : band) {
            if (const auto f = search.Push(z, -25.0, 25.0, 2)) found = f;
        }
        ASSERT_TRUE(found.has_value()) << c.offsetHz;
        EXPECT_NEAR(*found, c.offsetHz, 0.5) << c.offsetHz;
    }
}

TEST(Psk31AcquisitionSearch, SeldomFindsALineInNoise) {
    // About a minute of noise: the squelch keeps out what a rare false line brings, but one every
    // few looks would keep the receiver from settling.
    AcquisitionSearch search;
    int found = 0;
    for (const Complex z : Baseband(2000, 0.0, 0.0f, 1.0f, 5)) found += search.Push(z, -25.0, 25.0, 2).has_value();
    EXPECT_LE(found, 1);
}

// The squelch fed a script of symbols: agreement and power for so many symbols.
struct Stretch {
    int symbols;
    float agreement;  // NaN: noise, a random phase each symbol
    float power;
};

struct SquelchRun {
    bool openAtEnd;
    int lastClosedAt = -1;  // symbol
    bool held;
};

SquelchRun RunSquelch(const std::vector<Stretch>& script, int threshold) {
    Squelch squelch;
    squelch.Configure(threshold, Mode::Bpsk);
    audio::Gaussian gauss(9);
    SquelchRun run{};
    int at = 0;
    for (const Stretch& s : script) {
        for (int i = 0; i < s.symbols; ++i, ++at) {
            const float agreement = std::isnan(s.agreement) ? std::cos(2.0f * kPi * static_cast<float>(gauss.Uniform())) : s.agreement;
            squelch.Update({agreement, agreement, s.power, 1.0f});
            if (!squelch.Open()) run.lastClosedAt = at;
        }
    }
    run.openAtEnd = squelch.Open();
    run.held = squelch.Held();
    return run;
}

TEST(Psk31Squelch, HoldsThroughADipAndLetsAnEndedSignalGo) {
    const float noise = std::nanf("");
    struct Case {
        const char* name;
        std::vector<Stretch> script;
        int threshold;
        bool openAtEnd;
        int lastClosedBefore;  // the squelch is open from this symbol on (-1: never closed)
        bool held;
    };
    const Case cases[] = {
        {"clean", {{100, 0.95f, 1.0f}}, 50, true, 20, true},
        {"a dip of half a second", {{100, 0.95f, 1.0f}, {16, noise, 0.01f}, {40, 0.95f, 1.0f}}, 50, true, 116 + 9, true},
        {"a dip of a second and a half", {{100, 0.95f, 1.0f}, {47, noise, 0.01f}, {40, 0.95f, 1.0f}}, 50, true, 147 + 9, true},
        {"the signal ended", {{100, 0.95f, 1.0f}, {300, noise, 0.01f}}, 50, false, 400, false},
        {"noise alone", {{1000, noise, 0.01f}}, 50, false, 1000, false},
        {"noise alone, squelch 0", {{1000, noise, 0.01f}}, 0, true, 0, false},
    };
    for (const Case& c : cases) {
        const SquelchRun run = RunSquelch(c.script, c.threshold);
        EXPECT_EQ(run.openAtEnd, c.openAtEnd) << c.name;
        EXPECT_LT(run.lastClosedAt, c.lastClosedBefore) << c.name;
        EXPECT_EQ(run.held, c.held) << c.name;
    }
}

TEST(Psk31CharacterGate, PrintsOnlyWhatWasSentWhileOpen) {
    // "abc" as bits; the squelch closed from one bit to another, as judged when the gate lets a
    // bit out, its delay (6 bits) after the bit came in.
    constexpr size_t kDelay = 6;
    std::string bits;
    for (const char c : std::string("abc")) bits += std::string(VaricodeOf(static_cast<uint8_t>(c))) + "00";
    const size_t bStart = VaricodeOf('a').size() + 2;
    const size_t cStart = bStart + VaricodeOf('b').size() + 2;
    struct Case { size_t closedFrom; size_t closedTo; int pipeline; std::string expected; };
    const Case cases[] = {
        {0, 0, 0, "abc"},
        // Closed for two bits inside "b": it is dropped; "a" before it and "c" after it print.
        {bStart + 2 + kDelay, bStart + 4 + kDelay, 0, "ac"},
        // Open again as "b" ends: the bits of a 12-bit pipeline after that were decided while it
        // was closed, so "c" goes too.
        {0, cStart + kDelay - 2, 12, ""},
    };
    for (const Case& c : cases) {
        CharacterGate gate;
        std::string text;
        const std::string padded = bits + std::string(2 * kDelay, '0');
        for (size_t i = 0; i < padded.size(); ++i) {
            const bool open = !(i >= c.closedFrom && i < c.closedTo);
            if (const auto ch = gate.Push(padded[i] - '0', open, c.pipeline)) text.push_back(static_cast<char>(*ch));
        }
        EXPECT_EQ(text, c.expected) << c.closedFrom << ".." << c.closedTo;
    }
}

}  // namespace
}  // namespace tolmira::psk31
