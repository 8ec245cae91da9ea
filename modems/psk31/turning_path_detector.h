// Differential decisions over the sequence for a path whose phase turns faster than the carrier
// loop follows (a fast-fading path): a two-state Viterbi detector over the phase changes (the
// state is whether the last symbol reversed), in which each survivor carries its own estimate of
// the path, from the symbols it has decided (per-survivor processing). A survivor predicts the
// path one symbol on from its last two symbols, cleared of the data by its own decisions, and
// scores each candidate change by the projection of the symbol on that prediction, less the
// neighbour's leak (a sixth of the amplitude after the matched filter): the same metric as the
// coherent detector's, with the survivor's prediction in place of the loop's phase. A wrong
// decision on a fast turn thus does not spoil the reference of the path that was right.
#pragma once

#include "modems/psk31/downconverter.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tolmira::psk31 {

class TurningPathDetector {
public:
    static constexpr int kDelaySymbols = 12;

    void Reset();
    // symbol: the matched filter's output at the symbol's instant; amplitude: the signal's long
    // average amplitude; predictionGain: how far the prediction carries the turn between the last
    // two symbols on (0: the last symbol is the reference). Returns the bit (1: no reversal) of the
    // symbol kDelaySymbols back.
    std::optional<int> Push(Complex symbol, float amplitude, float predictionGain);

private:
    struct Survivor {
        float metric = 0.0f;
        Complex last{0.0f, 0.0f};      // the last symbol with its data taken off
        Complex previous{0.0f, 0.0f};  // the one before, on the same sign
        uint32_t bits = 0;             // the decided bits, newest lowest
    };
    std::array<Survivor, 2> survivors_{};
    int steps_ = 0;
};

}  // namespace tolmira::psk31
