// PSK31 held against its published description instead of against itself: the phase changes
// below were worked out by hand from the description, so a receiver and a transmitter that agreed
// only with each other fail here.
#include "modems/audio/noise_channel.h"
#include "modems/psk31/psk31_modem.h"
#include "modems/psk31/psk31_symbols.h"
#include "tools/modem/psk31_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace tolmira::psk31 {
namespace {

constexpr double kCarrierHz = 1000.0;

// "te" as QPSK31 sends it. The description: varicode bits go into the lowest bit of a five-bit
// register (x0 the newest, x4 the oldest), which starts at zero; the first code bit is
// x0+x1+x2+x4, the second x0+x3+x4 (modulo 2); the code bits turn the phase by 00: 180, 01: 0,
// 10: -90, 11: +90 degrees, +90 being a quarter turn ahead (counter-clockwise) on the upper
// sideband. Varicode t = 101, e = 11, each followed by the gap 00, then the idle's zeros:
//   bit  register x4..x0  first second  change
//    1       00001          1     1       +90
//    0       00010          1     0       -90
//    1       00101          0     1         0
//    0       01010          1     1       +90
//    0       10100          0     1         0
//    1       01001          1     0       -90
//    1       10011          1     0       -90
//    0       00110          0     0       180
//    0       01100          1     1       +90
//    0       11000          1     0       -90
//    0       10000          1     1       +90
//    0       00000          0     0       180  (and so on for every further zero: the idle's reversals)
// In quarter turns counter-clockwise; the lower sideband mirrors each (+90 becomes -90).
const std::vector<int> kTeUpper = {1, 3, 0, 1, 0, 3, 3, 2, 1, 3, 1, 2};
const std::vector<int> kTeLower = {3, 1, 0, 3, 0, 1, 1, 2, 3, 1, 3, 2};

struct Sideband { Mode mode; const std::vector<int>& quarterTurns; };
const Sideband kSidebands[] = {{Mode::QpskUpper, kTeUpper}, {Mode::QpskLower, kTeLower}};

// The end of a transmission: the description's postamble is unmodulated carrier, a series of
// logical ones. On BPSK31 a one changes nothing. On QPSK31 the ones follow the last gap (the first
// nine rows above), the register being 01100:
//   bit  register x4..x0  first second  change
//    1       11001          0     1         0
//    1       10011          1     0       -90
//    1       00111          1     1       +90
//    1       01111          1     0       -90
//    1       11111          0     1         0  (and so on while the register holds only ones)
// "te" on BPSK31: a zero reverses the phase, a one keeps it.
struct Ending { Mode mode; std::vector<int> quarterTurns; };
const Ending kEndings[] = {
    {Mode::Bpsk, {0, 2, 0, 2, 2, 0, 0, 2, 2, 0, 0, 0, 0, 0}},
    {Mode::QpskUpper, {1, 3, 0, 1, 0, 3, 3, 2, 1, 0, 3, 1, 3, 0}},
    {Mode::QpskLower, {3, 1, 0, 3, 0, 1, 1, 2, 3, 0, 1, 3, 1, 0}},
};

// Audio whose carrier turns by the given quarter turns from symbol to symbol, each change a
// raised-cosine crossfade over one symbol.
std::vector<float> Synthesize(const std::vector<int>& quarterTurns) {
    std::vector<float> audio;
    std::complex<double> previous = 0.0, present = 1.0;
    int quarters = 0;
    for (const int turn : quarterTurns) {
        previous = present;
        quarters = (quarters + turn) & 3;
        present = std::polar(1.0, quarters * std::numbers::pi / 2.0);
        for (int i = 0; i < kSamplesPerSymbol; ++i) {
            const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * i / kSamplesPerSymbol);
            const double carrier = 2.0 * std::numbers::pi * kCarrierHz * static_cast<double>(audio.size()) / kSampleRateHz;
            audio.push_back(static_cast<float>(((previous * (1.0 - w) + present * w) * std::polar(1.0, carrier)).real()));
        }
    }
    return audio;
}

// The phase changes of a transmission in quarter turns counter-clockwise: the carrier's phase
// read where each symbol peaks (at its end), over the two carrier cycles around that point.
std::vector<int> QuarterTurnsOf(const std::vector<int16_t>& audio) {
    std::vector<int> turns;
    std::complex<double> last = 0.0;
    for (size_t peak = kSamplesPerSymbol; peak + 8 <= audio.size(); peak += kSamplesPerSymbol) {
        std::complex<double> phase = 0.0;
        for (size_t n = peak - 8; n < peak + 8; ++n) {
            phase += static_cast<double>(audio[n]) *
                     std::polar(1.0, -2.0 * std::numbers::pi * kCarrierHz * static_cast<double>(n) / kSampleRateHz);
        }
        if (std::abs(last) > 0.0) {
            turns.push_back(static_cast<int>(std::lround(std::arg(phase * std::conj(last)) / (std::numbers::pi / 2.0))) & 3);
        }
        last = phase;
    }
    return turns;
}

TEST(Psk31PublishedCode, TheReceiverReadsTheWorkedPhaseChanges) {
    for (const Sideband& s : kSidebands) {
        // Two seconds of idle reversals to tune in on, the text, and the closing reversals.
        std::vector<int> turns(64, 2);
        turns.insert(turns.end(), s.quarterTurns.begin(), s.quarterTurns.end());
        turns.insert(turns.end(), 64, 2);
        std::vector<float> audio(kSampleRateHz, 0.0f);
        const std::vector<float> signal = Synthesize(turns);
        audio.insert(audio.end(), signal.begin(), signal.end());
        audio.resize(audio.size() + kSampleRateHz, 0.0f);
        audio::AddNoise(audio, audio::MeanPower(signal), 30.0, kSampleRateHz, 7);
        Receiver receiver({.frequencyHz = kCarrierHz, .searchHz = 25.0, .mode = s.mode});
        EXPECT_EQ(modem::DecodeAll(receiver, audio::ToPcm16(audio, 0.5f)), "te") << static_cast<int>(s.mode);
    }
}

TEST(Psk31PublishedCode, TheTransmitterMakesTheWorkedPhaseChangesAndEndsOnUnmodulatedCarrier) {
    for (const Ending& e : kEndings) {
        Transmitter transmitter({.frequencyHz = kCarrierHz, .mode = e.mode});
        transmitter.Queue("te");
        transmitter.Start();
        transmitter.Stop();
        std::vector<int16_t> audio(60 * kSampleRateHz);
        audio.resize(transmitter.Render(audio.data(), audio.size()));
        const std::vector<int> turns = QuarterTurnsOf(audio);
        // The preamble's reversals, then exactly the worked changes, then nothing but carrier for
        // at least three quarters of a second up to the fade at the end.
        size_t text = 0;
        while (text < turns.size() && turns[text] == 2) ++text;
        ASSERT_GE(text, 16u) << static_cast<int>(e.mode);
        ASSERT_GT(turns.size(), text + e.quarterTurns.size()) << static_cast<int>(e.mode);
        const std::vector<int> sent(turns.begin() + static_cast<std::ptrdiff_t>(text),
                                    turns.begin() + static_cast<std::ptrdiff_t>(text + e.quarterTurns.size()));
        EXPECT_EQ(sent, e.quarterTurns) << static_cast<int>(e.mode);
        const std::vector<int> carrier(turns.begin() + static_cast<std::ptrdiff_t>(text + e.quarterTurns.size()),
                                       turns.end());
        // The worked changes hold the postamble's first five symbols; 24 symbols are 0.77 s.
        EXPECT_GE(5 + carrier.size(), 24u) << static_cast<int>(e.mode);
        EXPECT_EQ(carrier, std::vector<int>(carrier.size(), 0)) << static_cast<int>(e.mode);
    }
}

}  // namespace
}  // namespace tolmira::psk31
