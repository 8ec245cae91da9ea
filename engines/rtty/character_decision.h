// Whole-character decisions. Phase-continuous AFSK carries each tone's phase from one of its bits to
// the next: while the other tone is keyed for a bit, a tone's phase seen in its own filter moves on
// by exactly 2 pi (shift) T. Each of the 32 codes thus predicts how the filter outputs of the bit
// before the start bit, the start bit, the five data bits and the stop bit line up in phase, and the
// code whose aligned sums are most likely, weighed by how likely the code is, wins. Against deciding
// bit by bit this adds each tone's bits coherently and uses the known start and stop bits as phase
// references. On a path that fades within a character (flutter) neither the phases nor the
// amplitudes hold: each code's likelihood is therefore the mean of its likelihoods with the phases
// held, with every bit's phase free, and with every bit's amplitude fading as well, each weighed by
// how well it has explained the recent characters.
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

// How the path treats a character: phases held across it, amplitudes steady but phases free from
// bit to bit, or amplitudes fading from bit to bit.
inline constexpr size_t kSteadyPhase = 0, kSteadyAmplitude = 1, kFading = 2;
using PathModels = std::array<double, 3>;

struct CharacterDecision {
    int code = 0;
    double logLikelihood = 0.0;  // of the code chosen, prior and model weights included
    PathModels models{};         // the code's log-likelihood against silence under each model
};


// spaceTurnRad: 2 pi (space Hz - mark Hz) / sample rate * samples per bit. A tuning error of df turns
// both tones' phases by 2 pi df T each bit; the decision also tries the turns of
// kDriftSteps * driftStepRad either way and keeps the likeliest, so that the AFC's last hertz or
// so costs little.
inline constexpr int kDriftSteps = 2;
CharacterDecision DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                  const std::array<double, 32>& logPrior, const PathModels& logWeights,
                                  double spaceTurnRad, double driftStepRad);

}  // namespace tolmira::rtty
