// Whole-character decisions. Phase-continuous AFSK carries each tone's phase from one of its bits to
// the next: while the other tone is keyed for a bit, a tone's phase seen in its own filter moves on
// by exactly 2 pi (shift) T. Each of the 32 codes thus predicts how the filter outputs of the bit
// before the start bit, the start bit, the five data bits and the stop bit line up in phase, and the
// code whose aligned sums are most likely, weighed by how likely the code is, wins. Against deciding
// bit by bit this adds each tone's bits coherently and uses the known start and stop bits as phase
// references.
#pragma once

#include <array>
#include <complex>

#include "tone_statistics.h"

namespace tolmira::rtty {

struct FrameOutputs {
    // Index 0: the bit before the start bit; 1: the start bit; 2..6: data bits; 7: the stop bit.
    std::array<std::complex<double>, 8> mark;
    std::array<std::complex<double>, 8> space;
};

struct CharacterDecision {
    int code = 0;
    double logLikelihood = 0.0;  // of the code chosen, prior included
};

// spaceTurnRad: 2 pi (space Hz - mark Hz) / sample rate * samples per bit.
CharacterDecision DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                  const std::array<double, 32>& logPrior, double spaceTurnRad);

}  // namespace tolmira::rtty
