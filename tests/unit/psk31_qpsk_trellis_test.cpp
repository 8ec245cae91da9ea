// The coherent QPSK trellis on its own, fed with the matched filter's samples of a known bit
// sequence as the transmitter makes them: each symbol at its quarter, with a sixth of each
// neighbour leaking in.
#include "modems/psk31/convolutional_code.h"
#include "modems/psk31/matched_filter.h"
#include "modems/psk31/psk31_symbols.h"
#include "modems/psk31/qpsk_trellis.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace tolmira::psk31 {
namespace {

struct Transmission {
    std::vector<int> bits;
    std::vector<Complex> samples;
};

// Random bits, then enough zeros to bring the last of them out of the decoder. The carrier starts
// at startQuarter; from symbol stepAt on (if any), it sits stepQuarters further round.
Transmission Transmit(bool lowerSideband, int startQuarter, int stepAt = -1, int stepQuarters = 0) {
    std::mt19937 engine(static_cast<unsigned>(17 + startQuarter));
    Transmission t;
    t.bits.resize(600);
    for (int& b : t.bits) b = static_cast<int>(engine() & 1u);
    t.bits.insert(t.bits.end(), QpskTrellis::kDepth, 0);
    ConvolutionalEncoder encoder;
    std::vector<Complex> at;
    int quarter = startQuarter;
    for (size_t i = 0; i < t.bits.size(); ++i) {
        const int turn = kQpskQuarterTurns[encoder.Push(t.bits[i])];
        quarter = (quarter + (lowerSideband ? 4 - turn : turn)) & 3;
        const int shown = quarter + (stepAt >= 0 && static_cast<int>(i) >= stepAt ? stepQuarters : 0);
        at.push_back(std::polar(1.0f, static_cast<float>(shown) * std::numbers::pi_v<float> / 2.0f));
    }
    for (size_t i = 0; i < at.size(); ++i) {
        const Complex before = i > 0 ? at[i - 1] : Complex{0.0f, 0.0f};
        const Complex after = i + 1 < at.size() ? at[i + 1] : Complex{0.0f, 0.0f};
        t.samples.push_back(at[i] + kNeighbourLeak * (before + after));
    }
    return t;
}

std::vector<int> Decode(bool lowerSideband, const std::vector<Complex>& samples) {
    QpskTrellis trellis;
    trellis.Configure(lowerSideband);
    std::vector<int> bits;
    for (const Complex s : samples) {
        if (const auto bit = trellis.Push(s)) bits.push_back(*bit);
    }
    return bits;
}

std::vector<int> Sent(const Transmission& t) {
    return std::vector<int>(t.bits.begin(), t.bits.end() - QpskTrellis::kDepth);
}

TEST(Psk31QpskTrellis, ClearSymbolsDecodeExactlyFromEveryStartingQuarter) {
    for (const bool lower : {false, true}) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const Transmission t = Transmit(lower, quarter);
            EXPECT_EQ(Decode(lower, t.samples), Sent(t)) << "lower " << lower << " quarter " << quarter;
        }
    }
}

TEST(Psk31QpskTrellis, TheOtherSidebandsSymbolsDoNotDecode) {
    const Transmission t = Transmit(false, 0);
    const std::vector<int> decoded = Decode(true, t.samples);
    ASSERT_EQ(decoded.size(), Sent(t).size());
    int wrong = 0;
    for (size_t i = 0; i < decoded.size(); ++i) wrong += decoded[i] != t.bits[i] ? 1 : 0;
    EXPECT_GT(wrong, static_cast<int>(decoded.size()) / 5);
}

// The carrier jumps by a quarter either way, or by a half: a short burst of errors around the
// step, and every bit after it right again.
TEST(Psk31QpskTrellis, FollowsTheCarrierSteppingByQuarters) {
    constexpr int kStepAt = 300;
    constexpr int kSettled = 3 * QpskTrellis::kDepth;
    for (const bool lower : {false, true}) {
        for (const int step : {1, -1, 2}) {
            const Transmission t = Transmit(lower, 0, kStepAt, step);
            const std::vector<int> decoded = Decode(lower, t.samples);
            const std::vector<int> sent = Sent(t);
            ASSERT_EQ(decoded.size(), sent.size());
            const std::string label = "lower " + std::to_string(lower) + " step " + std::to_string(step);
            EXPECT_TRUE(std::equal(decoded.begin(), decoded.begin() + kStepAt - QpskTrellis::kDepth, sent.begin()))
                << label;
            EXPECT_TRUE(std::equal(decoded.begin() + kStepAt + kSettled, decoded.end(), sent.begin() + kStepAt + kSettled))
                << label;
        }
    }
}

}  // namespace
}  // namespace tolmira::psk31
