// BPSK decisions. Maximum-likelihood sequence detection over the matched filter's output by a
// two-state Viterbi detector that knows each neighbouring symbol leaks in with a sixth of the
// amplitude; the decided phases are then decoded differentially as the mode asks. On a fading
// path, where the carrier loop falls behind the turning phase, the phase changes between symbols
// decide instead, for as long as they agree better than the phases against the loop: the turning
// path detector (turning_path_detector.h) decides them over the sequence, each of its survivors
// taking the change against its own last symbol or, where the path turns fast, against the phase
// it predicts from its last two, whichever has agreed better over the last second.
#pragma once

#include "modems/psk31/downconverter.h"
#include "modems/psk31/turning_path_detector.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tolmira::psk31 {

struct BpskDecision {
    float phaseError;          // for the carrier loop
    float coherentAgreement;   // the symbol's squared phase against the loop, -1..1
    float detectorAgreement;   // the same for the reference that decides now
    bool loopFollows;          // the phases against the carrier loop decide, not the changes
    std::optional<int> bit;    // a decided bit, kDelaySymbols behind the symbol
};

class BpskDetector {
public:
    static constexpr int kDelaySymbols = TurningPathDetector::kDelaySymbols;

    void Reset();
    // symbol: the matched filter's output at the symbol's instant, turned by the carrier loop.
    BpskDecision Push(Complex symbol);

private:
    std::optional<int> DetectSequence(float x);

    float amplitude_ = 0.0f;  // the long average of the in-phase amplitude
    Complex previous_{0.0f, 0.0f};
    Complex previous2_{0.0f, 0.0f};
    float lastSign_ = 1.0f;  // the signs decided against the predicted phase, of the last two symbols
    float sign2_ = 1.0f;
    float plainLong_ = 0.0f;      // the change against the last symbol, over about a second
    float predictedLong_ = 0.0f;  // the change against the predicted phase
    float coherentLong_ = 0.0f;  // over about a second
    float differentialLong_ = 0.0f;
    float coherentRecent_ = 0.0f;  // over a few symbols
    float differentialRecent_ = 0.0f;
    TurningPathDetector turning_;
    // Whether the change between symbols decided, kept as long as the detectors' delay.
    std::array<bool, kDelaySymbols + 1> preferredLine_{};
    int preferredPos_ = 0;
    std::array<float, 2> metric_{};
    std::array<uint32_t, 2> path_{};
    int steps_ = 0;
    int previousDecision_ = 0;
};

}  // namespace tolmira::psk31
