#include "modems/audio/noise_channel.h"
#include "modems/psk31/psk31_modem.h"
#include "tools/modem/bench_text.h"
#include "tools/modem/edit_distance.h"
#include "tools/modem/psk31_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tolmira::psk31 {
namespace {

using modem::DecodeAll;
using modem::Psk31Signal;

const std::string& kText = modem::kMixedCaseCall;

// The signal with two seconds of noise before and after, at snrDb, as 16-bit samples.
std::vector<int16_t> OnTheAir(const std::vector<float>& signal, double snrDb, uint64_t seed) {
    return audio::ToPcm16(
        audio::WithSilenceAndNoise(signal, 2 * kSampleRateHz, audio::MeanPower(signal), snrDb, kSampleRateHz, seed),
        0.5f);
}

struct Tuning {
    double frequencyHz;
    double searchHz = 25.0;
    double afcLimitHz = 50.0;
    int squelch = 50;
    Mode mode = Mode::Bpsk;
};

std::string Receive(const Tuning& t, const std::vector<int16_t>& audio, size_t blockSize = 512,
                    double* finalHz = nullptr) {
    Receiver receiver({t.frequencyHz, t.searchHz, t.afcLimitHz, t.squelch, t.mode});
    std::string text = DecodeAll(receiver, audio, blockSize);
    if (finalHz != nullptr) *finalHz = receiver.FrequencyHz();
    return text;
}

TEST(Psk31RoundTrip, CleanSignalsComeBackExactly) {
    struct Case { Mode mode; double hz; };
    const Case cases[] = {{Mode::Bpsk, 500.0},      {Mode::Bpsk, 1500.0},      {Mode::Bpsk, 2700.0},
                          {Mode::QpskUpper, 1000.0}, {Mode::QpskLower, 2000.0}};
    for (const Case& c : cases) {
        const std::vector<int16_t> audio = OnTheAir(Psk31Signal(kText, c.hz, c.mode), 20.0, 1);
        EXPECT_EQ(Receive({c.hz, 25.0, 50.0, 50, c.mode}, audio), kText) << c.hz << " mode " << static_cast<int>(c.mode);
    }
}

// Bytes above 127 go out with the extended varicode and come back as the same bytes: here German
// text as a Western European Windows host gives it (Windows-1252), and the top byte.
TEST(Psk31RoundTrip, BytesAbove127ComeBackAsTheSameBytes) {
    const std::string text = "Gr\xFC\xDF" "e aus K\xF6ln \x80 \xFF\r\n";
    for (const Mode mode : {Mode::Bpsk, Mode::QpskUpper}) {
        const std::vector<int16_t> audio = OnTheAir(Psk31Signal(text, 1500.0, mode), 20.0, 3);
        EXPECT_EQ(Receive({1500.0, 25.0, 50.0, 50, mode}, audio), text) << static_cast<int>(mode);
    }
}

TEST(Psk31RoundTrip, TheLastCharacterArrivesBeforeTheRecordingEnds) {
    // No noise after the transmission: the decoder has only the closing reversals to finish on.
    for (const Mode mode : {Mode::Bpsk, Mode::QpskUpper, Mode::QpskLower}) {
        const std::vector<int16_t> audio = audio::ToPcm16(Psk31Signal(kText, 1000.0, mode), 0.5f);
        EXPECT_EQ(Receive({1000.0, 25.0, 50.0, 50, mode}, audio), kText) << " mode " << static_cast<int>(mode);
    }
}

TEST(Psk31RoundTrip, SampleBySampleGivesTheSameTextAsBlocks) {
    const std::vector<int16_t> audio = OnTheAir(Psk31Signal(kText, 1200.0, Mode::Bpsk), -3.0, 2);
    const std::string whole = Receive({1200.0}, audio, audio.size());
    EXPECT_EQ(whole, kText);
    EXPECT_EQ(Receive({1200.0}, audio, 1), whole);
    EXPECT_EQ(Receive({1200.0}, audio, 333), whole);
}

// Each mode a few dB above its 1 % point: QPSK31, coherent over its code, copies weaker signals.
TEST(Psk31RoundTrip, WeakSignalsDecodeWithFewErrors) {
    std::string text;
    for (int i = 0; i < 3; ++i) text += kText;
    struct Case { Mode mode; double snrDb; };
    const Case cases[] = {{Mode::Bpsk, -10.0}, {Mode::QpskUpper, -13.0}, {Mode::QpskLower, -13.0}};
    for (const Case& c : cases) {
        const std::vector<int16_t> audio = OnTheAir(Psk31Signal(text, 1500.0, c.mode), c.snrDb, 3);
        EXPECT_LT(modem::CharacterErrorRate(text, Receive({1500.0, 25.0, 50.0, 50, c.mode}, audio)), 0.02)
            << static_cast<int>(c.mode);
    }
}

TEST(Psk31RoundTrip, WrongSidebandGivesNoText) {
    const std::vector<int16_t> audio = OnTheAir(Psk31Signal(kText, 1500.0, Mode::QpskUpper), 20.0, 4);
    EXPECT_GT(modem::CharacterErrorRate(kText, Receive({1500.0, 25.0, 50.0, 0, Mode::QpskLower}, audio)), 0.5);
}

TEST(Psk31Acquisition, FindsASignalOffTheSetFrequency) {
    struct Case { double offsetHz; double searchHz; };
    const Case cases[] = {{20.0, 25.0}, {-20.0, 25.0}, {-45.0, 50.0}, {7.5, 25.0}};
    for (const Case& c : cases) {
        const double signalHz = 1500.0 + c.offsetHz;
        const std::vector<int16_t> audio = OnTheAir(Psk31Signal(kText, signalHz, Mode::Bpsk), -6.0, 5);
        double finalHz = 0.0;
        // The search and the loop take part of the preamble; at worst the first character is lost
        // and a stray one from the noise around the signal comes with the text.
        const std::string text = Receive({1500.0, c.searchHz}, audio, 512, &finalHz);
        EXPECT_NE(text.find(kText.substr(1)), std::string::npos) << c.offsetHz << " " << text;
        EXPECT_NEAR(finalHz, signalHz, 2.0) << c.offsetHz;
    }
}

// A QPSK signal a quarter of the symbol rate away from where the carrier loop starts, with no
// search: the loop holds there as firmly as on the signal, every phase change comes turned by a
// quarter, and the receiver has to notice from the code and move to the signal.
TEST(Psk31Acquisition, QpskLoopAQuarterOfTheSymbolRateOffMovesToTheSignal) {
    for (const Mode mode : {Mode::QpskUpper, Mode::QpskLower}) {
        for (const double quarters : {1.0, -1.0}) {
            const double signalHz = 1500.0 + quarters * kBaud / 4.0;
            const std::string text = kText + " " + kText;
            const std::vector<int16_t> audio = OnTheAir(Psk31Signal(text, signalHz, mode), 10.0, 12);
            double finalHz = 0.0;
            const std::string decoded = Receive({1500.0, 0.0, 50.0, 50, mode}, audio, 512, &finalHz);
            const std::string label = std::to_string(static_cast<int>(mode)) + " " + std::to_string(signalHz);
            EXPECT_NE(decoded.find(kText), std::string::npos) << label << ": " << decoded;
            EXPECT_NEAR(finalHz, signalHz, 1.0) << label;
        }
    }
}

TEST(Psk31Acquisition, TakesTheStrongerOfTwoSignalsInRange) {
    std::vector<float> strong = Psk31Signal(kText, 1510.0, Mode::Bpsk);
    const std::vector<float> weak = Psk31Signal("weak weak weak weak weak weak", 1490.0, Mode::Bpsk);
    for (size_t i = 0; i < weak.size() && i < strong.size(); ++i) strong[i] += 0.1f * weak[i];
    double finalHz = 0.0;
    EXPECT_EQ(Receive({1495.0}, OnTheAir(strong, 0.0, 6), 512, &finalHz), kText);
    EXPECT_NEAR(finalHz, 1510.0, 2.0);
}

TEST(Psk31Acquisition, DecodesTheWeakerOfTwoSignalsSixtyHertzApart) {
    const std::string weakText = "weak but readable, weak but readable";
    std::vector<float> mix = Psk31Signal(kText + kText, 1560.0, Mode::Bpsk);
    const std::vector<float> weak = Psk31Signal(weakText, 1500.0, Mode::Bpsk);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = 10.0f * mix[i] + (i < weak.size() ? weak[i] : 0.0f);
    audio::AddNoise(mix, audio::MeanPower(weak), 0.0, kSampleRateHz, 7);
    const std::string decoded = Receive({1500.0}, audio::ToPcm16(mix, 0.05f));
    EXPECT_LT(modem::CharacterErrorRate(weakText, decoded), 0.2) << decoded;
    // Without the search keeping to the weak signal, the strong one's text comes instead.
    EXPECT_EQ(decoded.find("CQ"), std::string::npos) << decoded;
}

TEST(Psk31Afc, FollowsADriftingSignal) {
    std::string text;
    for (int i = 0; i < 3; ++i) text += kText;  // about a minute
    const std::vector<float> signal = Psk31Signal(text, 1480.0, Mode::Bpsk, 1.0);
    double finalHz = 0.0;
    // Once locked, nothing is lost while the signal moves 40 Hz.
    const std::string decoded = Receive({1500.0}, OnTheAir(signal, -6.0, 8), 512, &finalHz);
    EXPECT_EQ(decoded.substr(decoded.size() - 2 * kText.size()), kText + kText) << decoded;
    EXPECT_LT(modem::CharacterErrorRate(text, decoded), 0.03) << decoded;
    const double endHz = 1480.0 + static_cast<double>(signal.size()) / kSampleRateHz;
    EXPECT_NEAR(finalHz, endHz, 3.0);
}

TEST(Psk31Afc, StaysWithinItsLimit) {
    struct Case { double limitHz; };
    const Case cases[] = {{0.0}, {10.0}};
    for (const Case& c : cases) {
        const std::vector<float> signal = Psk31Signal(kText + kText, 1500.0, Mode::Bpsk, 1.0);
        double finalHz = 0.0;
        Receive({1500.0, 0.0, c.limitHz}, OnTheAir(signal, 0.0, 9), 512, &finalHz);
        EXPECT_LE(std::abs(finalHz - 1500.0), c.limitHz + 0.01) << c.limitHz;
    }
}

TEST(Psk31Squelch, NoiseAloneGivesNoTextUnlessTheSquelchIsOpen) {
    std::vector<float> noise(60 * kSampleRateHz, 0.0f);
    audio::AddNoise(noise, 0.01, 0.0, kSampleRateHz, 10);
    const std::vector<int16_t> audio = audio::ToPcm16(noise, 1.0f);
    for (const Mode mode : {Mode::Bpsk, Mode::QpskUpper, Mode::QpskLower}) {
        EXPECT_EQ(Receive({1500.0, 25.0, 50.0, 50, mode}, audio), "") << static_cast<int>(mode);
        EXPECT_GT(Receive({1500.0, 25.0, 50.0, 0, mode}, audio).size(), 20u) << static_cast<int>(mode);
    }
}

// One squelch setting means a signal each mode copies: a signal BPSK copies well at the default
// opens it, and so does one QPSK, which copies weaker signals, copies near its limit.
TEST(Psk31Squelch, OpensForASignalAndReportsItsQuality) {
    struct Case { Mode mode; double snrDb; int minQuality; int maxQuality; };
    const Case cases[] = {{Mode::Bpsk, 20.0, 90, 99}, {Mode::Bpsk, -10.0, 50, 95}, {Mode::QpskUpper, 20.0, 90, 99},
                          {Mode::QpskUpper, -15.0, 50, 95}};
    for (const Case& c : cases) {
        Receiver receiver({.frequencyHz = 1500.0, .mode = c.mode});
        const std::vector<float> signal = Psk31Signal(kText, 1500.0, c.mode);
        std::vector<float> noisy = signal;
        audio::AddNoise(noisy, audio::MeanPower(signal), c.snrDb, kSampleRateHz, 11);
        const std::vector<int16_t> audio = audio::ToPcm16(noisy, 0.5f);
        std::string text;
        receiver.Process(audio.data(), audio.size() / 2, text);
        const std::string label = std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.snrDb) + " dB";
        EXPECT_TRUE(receiver.SquelchOpen()) << label;
        EXPECT_GE(receiver.Quality(), c.minQuality) << label;
        EXPECT_LE(receiver.Quality(), c.maxQuality) << label;
    }
}

TEST(Psk31Level, FollowsTheSignalStrength) {
    int previous = -1;
    for (const float scale : {0.001f, 0.01f, 0.1f, 0.5f}) {
        Receiver receiver({.frequencyHz = 1500.0});
        const std::vector<int16_t> audio = audio::ToPcm16(Psk31Signal(kText, 1500.0, Mode::Bpsk), scale);
        std::string text;
        receiver.Process(audio.data(), audio.size() / 2, text);
        EXPECT_GT(receiver.Level(), previous + 10) << scale;
        EXPECT_LE(receiver.Level(), 100);
        previous = receiver.Level();
    }
}

// The transmitter as the library drives it, in blocks as a sound card takes them.
struct OnAir {
    Transmitter transmitter;
    std::vector<int16_t> audio;
    std::vector<Transmitter::Phase> phases;

    size_t Run(size_t samples) {
        int16_t block[400];
        size_t total = 0;
        while (total < samples) {
            const size_t n = transmitter.Render(block, std::size(block));
            audio.insert(audio.end(), block, block + n);
            phases.push_back(transmitter.CurrentPhase());
            total += n;
            if (n < std::size(block)) break;
        }
        return total;
    }
};

TEST(Psk31Transmitter, StopSendsTheQueueThenTheCwIdentification) {
    OnAir air;
    air.transmitter.Configure({.frequencyHz = 1000.0});
    air.transmitter.Queue("first ");
    EXPECT_EQ(air.transmitter.CurrentPhase(), Transmitter::Phase::Idle);
    air.transmitter.Start();
    EXPECT_EQ(air.transmitter.CurrentPhase(), Transmitter::Phase::Sending);
    air.Run(3 * kSampleRateHz);
    air.transmitter.Queue("second");
    air.transmitter.SetCwId("DL1ABC");
    air.transmitter.Stop();
    air.transmitter.SetCwId("");  // for the transmissions after this one
    EXPECT_EQ(air.transmitter.CurrentPhase(), Transmitter::Phase::Finishing);
    air.Run(60 * kSampleRateHz);
    EXPECT_EQ(air.transmitter.CurrentPhase(), Transmitter::Phase::Idle);
    EXPECT_EQ(air.transmitter.Render(air.audio.data(), 10), 0u);
    // The identification itself is no PSK31 and may print as a few stray characters.
    EXPECT_NE(Receive({1000.0}, OnTheAir(std::vector<float>(air.audio.begin(), air.audio.end()), 30.0, 12)).find("first secon"),
              std::string::npos);

    // The end is DL1ABC in Morse on the carrier: 20 wpm, about 3.6 s here, then silence.
    OnAir plain;
    plain.transmitter.Configure({.frequencyHz = 1000.0});
    plain.transmitter.Queue("first second");
    plain.transmitter.Start();
    plain.transmitter.Stop();
    plain.Run(60 * kSampleRateHz);
    const double cwSeconds = static_cast<double>(air.audio.size() - plain.audio.size()) / kSampleRateHz;
    EXPECT_GT(cwSeconds, 3.0);
    EXPECT_LT(cwSeconds, 7.0);
    EXPECT_EQ(air.audio.back(), 0);
}

TEST(Psk31Transmitter, AbortStopsWithinMilliseconds) {
    OnAir air;
    air.transmitter.Queue(kText);
    air.transmitter.Start();
    air.Run(2 * kSampleRateHz);
    air.transmitter.Abort();
    EXPECT_EQ(air.transmitter.CurrentPhase(), Transmitter::Phase::Finishing);
    const size_t tail = air.Run(kSampleRateHz);
    EXPECT_LE(tail, static_cast<size_t>(kSampleRateHz / 100));
    EXPECT_EQ(air.transmitter.CurrentPhase(), Transmitter::Phase::Idle);
    // No click: the last samples are small.
    for (size_t i = air.audio.size() - 5; i < air.audio.size(); ++i) EXPECT_LT(std::abs(air.audio[i]), 3000);
}

TEST(Psk31Transmitter, ClearDropsWhatIsQueued) {
    OnAir air;
    air.transmitter.Configure({.frequencyHz = 1500.0});
    air.transmitter.Queue("never sent");
    air.transmitter.ClearQueue();
    air.transmitter.Queue("kept");
    air.transmitter.Start();
    air.transmitter.Stop();
    air.Run(30 * kSampleRateHz);
    EXPECT_EQ(Receive({1500.0}, OnTheAir(std::vector<float>(air.audio.begin(), air.audio.end()), 30.0, 13)), "kept");
}

TEST(Psk31Transmitter, IdlesWithReversalsUntilTextComes) {
    OnAir air;
    air.transmitter.Configure({.frequencyHz = 1000.0});
    air.transmitter.Start();
    air.Run(4 * kSampleRateHz);
    EXPECT_EQ(air.transmitter.CurrentPhase(), Transmitter::Phase::Sending);
    // Reversals every symbol: the envelope dips to nothing 31.25 times a second.
    int dips = 0;
    bool wasLow = false;
    for (size_t start = 0; start + 8 <= air.audio.size(); start += 8) {
        int peak = 0;
        for (size_t i = start; i < start + 8; ++i) peak = std::max(peak, std::abs(static_cast<int>(air.audio[i])));
        const bool low = peak < 3000;
        if (low && !wasLow) ++dips;
        wasLow = low;
    }
    EXPECT_NEAR(dips, 4 * 31, 4);
}

}  // namespace
}  // namespace tolmira::psk31
