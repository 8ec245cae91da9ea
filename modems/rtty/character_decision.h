// Whole-character decisions. A sender's tones keep, or do not keep, their phase from one bit to the
// next, and each way of keeping it lets a tone's bits add coherently. Phase-continuous AFSK (one
// oscillator whose frequency is switched, and FSK) turns a tone's phase, seen in its own filter, by
// exactly 2 pi (shift) T while the other tone is keyed for a bit; two free-running oscillators
// switched to the output hold each tone's phase still; a sender that starts every bit's tone afresh
// turns a tone's phase by -2 pi f T each bit, f the tone itself. Under each of these phase models
// the 32 codes predict how the filter outputs of the bit before the start bit, the start bit, the
// five data bits and the stop bit line up in phase, and a code's aligned sums are scored. Against
// deciding bit by bit this adds each tone's bits coherently and uses the known start and stop bits
// as phase references. A sender whose phase jumps at random, and a path that fades within a
// character (flutter), hold no phase: each code is also scored with every bit's phase free, and
// with every bit's amplitude fading as well. A code's likelihood is the mean of its likelihoods
// under all the models, each weighed by how well it has explained the recent characters; the code
// most likely so, weighed by how likely the code is, wins.
#pragma once

#include <array>
#include <complex>

#include "modems/rtty/tone_statistics.h"

namespace tolmira::rtty {

struct FrameOutputs {
    // Index 0: the bit before the start bit; 1: the start bit; 2..6: data bits; 7: the stop bit.
    std::array<std::complex<double>, 8> mark;
    std::array<std::complex<double>, 8> space;
};

// How the sender and the path treat a character: the three phase models of the senders, amplitudes
// steady but phases free from bit to bit, or amplitudes fading from bit to bit.
inline constexpr size_t kPhaseContinuous = 0, kPhaseHeld = 1, kPhaseRestarted = 2, kSteadyAmplitude = 3,
                        kFading = 4;
inline constexpr size_t kPhaseModels = 3;
using PathModels = std::array<double, 5>;

// Under one phase model: what turns back each tone's phase over one bit, when the tone itself is
// keyed in that bit and when the other tone is (unit magnitudes).
struct PhaseSteps {
    std::complex<double> markOwn{1.0, 0.0}, markOther{1.0, 0.0};
    std::complex<double> spaceOwn{1.0, 0.0}, spaceOther{1.0, 0.0};
    // Whether the bit before the start bit (the end of the stop bits, which may be longer than a
    // bit) lines up with the others; when not, it counts on its own.
    bool leadAligned = true;
};

// The phase models' steps for a receiver: tones markHz and spaceHz as tuned, bitSamples the
// sender's bit period in samples, rateHz the sample rate.
std::array<PhaseSteps, kPhaseModels> SenderPhaseSteps(double markHz, double spaceHz, double bitSamples, int rateHz);

struct CharacterDecision {
    int code = 0;
    double logLikelihood = 0.0;  // of the code chosen, prior and model weights included
    PathModels models{};         // the code's log-likelihood against silence under each model
};

// A tuning error of df turns both tones' phases by 2 pi df T each bit; the coherent models also try
// the turns of kDriftSteps * driftStepRad either way and keep the likeliest, so that the AFC's last
// hertz or so costs little.
inline constexpr int kDriftSteps = 2;
CharacterDecision DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                  const std::array<double, 32>& logPrior, const PathModels& logWeights,
                                  const std::array<PhaseSteps, kPhaseModels>& steps, double driftStepRad);

}  // namespace tolmira::rtty
