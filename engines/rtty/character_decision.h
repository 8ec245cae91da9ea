// Whole-character decisions. Phase-continuous AFSK carries each tone's phase from one of its bits to
// the next: while the other tone is keyed for a bit, a tone's phase seen in its own filter moves on
// by exactly 2 pi (shift) T. Each of the 32 codes thus predicts how the filter outputs of the bit
// before the start bit, the start bit, the five data bits and the stop bit line up in phase, and the
// code whose aligned sums are most likely, weighed by how likely the code is, wins. Against deciding
// bit by bit this adds each tone's bits coherently and uses the known start and stop bits as phase
// references. On a path that fades within a character (flutter) the phases do not hold; the
// decision bit by bit, with the same prior, is made as well, and each comes with how well it
// explains the character, so that the receiver can follow whichever fits the path.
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
    double logLikelihood = 0.0;  // of the code chosen, prior included, against silence
};

struct CharacterDecisions {
    CharacterDecision coherent;  // each tone's bits added in phase
    CharacterDecision bitwise;   // every bit with a phase of its own
};

// spaceTurnRad: 2 pi (space Hz - mark Hz) / sample rate * samples per bit. A tuning error of df turns
// both tones' phases by 2 pi df T each bit; the decision also tries the turns of
// kDriftSteps * driftStepRad either way and keeps the likeliest, so that the AFC's last hertz or
// so costs little.
inline constexpr int kDriftSteps = 2;
CharacterDecisions DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                  const std::array<double, 32>& logPrior, double spaceTurnRad, double driftStepRad);

}  // namespace tolmira::rtty
