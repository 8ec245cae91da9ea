// QPSK31's coherent decoder: one soft-decision Viterbi decoder over the code's state and the
// carrier's quarter together (16 x 4 = 64 states), fed with the matched filter's samples turned by
// the carrier loop, not with phase changes. From state (s, q), a data bit makes the code's two bits,
// which turn the phase by d quarters (psk31_symbols.h, mirrored on the lower sideband); the symbol
// then sits at quarter q + d, and the branch is scored by how far the sample points there. Each
// neighbouring symbol leaks into a sample with a sixth of its amplitude (matched_filter.h); the
// earlier neighbour is the path's own previous quarter, so the metric takes its share out exactly
// (Ungerboeck's form of the maximum-likelihood metric for a matched filter's output). Since any
// path may start at any quarter, the loop's quarter-turn ambiguity lives in the trellis.
// Each path also keeps its own estimate of the carrier, amplitude and phase, from its own decisions
// over the last few symbols (per-survivor processing): the phase the carrier loop leaves, and a
// fade's turning phase, are followed inside the trellis, and a symbol weighs as much as the
// carrier is strong.
#pragma once

#include "modems/psk31/downconverter.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tolmira::psk31 {

class QpskTrellis {
public:
    // Bits leave the decoder this many symbols after they entered: six constraint lengths.
    static constexpr int kDepth = 30;
    // Each path's carrier averaged over about eight symbols costs little in white noise; over about
    // four it follows the phase and fades of a moderate or poor path far better.
    static constexpr float kSteadyCarrier = 1.0f / 8.0f;
    static constexpr float kQuickCarrier = 1.0f / 4.0f;

    // carrierAverage: the share of each symbol's word in a path's carrier estimate.
    explicit QpskTrellis(float carrierAverage = kSteadyCarrier) : carrierAverage_(carrierAverage) { Reset(); }
    void Configure(bool lowerSideband) { lower_ = lowerSideband; }
    void Reset();

    // sample: the matched filter's output at the symbol's instant, turned by the carrier loop.
    // Returns a decoded bit once kDepth symbols have passed.
    std::optional<int> Push(Complex sample);

    // The quarter the best path puts the symbol delay symbols back at (0 the newest, up to kDepth).
    int Quarter(int delay) const;
    // How much the best path gained in the last step: about the signal's amplitude where the
    // samples follow the code, less where they do not.
    float Gain() const { return gain_; }
    // The best path's estimate of the carrier (amplitude and phase) that turns its quarters into
    // the samples.
    Complex Carrier() const { return carrier_[static_cast<size_t>(best_)]; }

private:
    static constexpr int kStates = 64;  // code state * 4 + quarter
    float carrierAverage_;
    bool lower_ = false;
    std::array<float, kStates> metric_{};
    std::array<uint64_t, kStates> bits_{};      // the path's data bits, newest lowest
    std::array<uint64_t, kStates> quarters_{};  // the path's quarters, two bits each, newest lowest
    std::array<Complex, kStates> carrier_{};  // the path's carrier
    int best_ = 0;
    int steps_ = 0;
    float gain_ = 0.0f;
};

}  // namespace tolmira::psk31
