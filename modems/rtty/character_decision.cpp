/*
 * Picks the most likely 5-bit code for one received RTTY frame from the per-bit complex outputs of
 * the mark and space filters. SenderPhaseSteps gives, for each phase model, how each tone's
 * reference turns from one bit to the next. DecideCharacter scores every code under each coherent
 * model across a small set of frequency drifts and adds the bitwise steady and fading scores. It
 * then mixes the models by their log weights and adds the code's log prior; ToneStatistics
 * supplies every amplitude likelihood.
 */
#include "modems/rtty/character_decision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolmira::rtty {
namespace {

double Score(const FrameOutputs& frame, const ToneStatistics& statistics, int code, const PhaseSteps& steps) {
    // Line order: mark before, start (space), five data bits, stop (mark).
    const unsigned keyed = 1u | (static_cast<unsigned>(code) << 2) | (1u << 7);
    // For code 0, keyed is 1 | 128, so mark is keyed at bits 0 and 7 and space at bits 1 to 6.
    std::complex<double> markSum, spaceSum;
    // Each tone's reference turns by its own step after a bit keyed on it, and by its other step
    // after a bit keyed on the other tone.
    std::complex<double> markTurn{1.0, 0.0}, spaceTurn{1.0, 0.0};
    int markBits = 0;
    double lead = 0.0;
    size_t first = 0;
    // Bit 0 is then scored alone, by its own amplitude, and is left out of the coherent mark sum
    // and of markBits.
    if (!steps.leadAligned) {
        lead = statistics.KeyedLogLikelihood(0, std::abs(frame.mark[0]), 1);
        first = 1;
    }
    for (size_t bit = first; bit < 8; ++bit) {
        if ((keyed >> bit) & 1u) {
            markSum += frame.mark[bit] * markTurn;
            markTurn *= steps.markOwn;
            spaceTurn *= steps.spaceOther;
            ++markBits;
        } else {
            spaceSum += frame.space[bit] * spaceTurn;
            spaceTurn *= steps.spaceOwn;
            markTurn *= steps.markOther;
        }
    }
    // Each tone is scored by the magnitude of its coherent sum together with the number of bits in
    // it. Space gets the bits of the frame that are not mark.
    return lead + statistics.KeyedLogLikelihood(0, std::abs(markSum), markBits) +
           statistics.KeyedLogLikelihood(1, std::abs(spaceSum), static_cast<int>(8 - first) - markBits);
}

// Every bit with a phase of its own: steady amplitudes, and amplitudes that fade bit by bit.
void BitwiseScores(const FrameOutputs& frame, const ToneStatistics& statistics, int code, double& steady,
                   double& faded) {
    // Same line order as in Score.
    const unsigned keyed = 1u | (static_cast<unsigned>(code) << 2) | (1u << 7);
    steady = faded = 0.0;
    for (size_t bit = 0; bit < 8; ++bit) {
        const int tone = ((keyed >> bit) & 1u) ? 0 : 1;
        const double power = std::norm(tone == 0 ? frame.mark[bit] : frame.space[bit]);
        steady += statistics.KeyedLogLikelihood(tone, std::sqrt(power), 1);
        faded += statistics.FadedKeyedLogLikelihood(tone, power);
    }
}

}  // namespace

std::array<PhaseSteps, kPhaseModels> SenderPhaseSteps(double markHz, double spaceHz, double bitSamples, int rateHz) {
    std::array<PhaseSteps, kPhaseModels> steps;
    // The extra phase the space tone gains over the mark in one bit. For example, 170 Hz at 8000
    // Hz over 176 samples is 3.74 turns.
    const double shiftTurnRad = 2.0 * std::numbers::pi * (spaceHz - markHz) / rateHz * bitSamples;
    PhaseSteps& continuous = steps[kPhaseContinuous];
    continuous.markOther = std::polar(1.0, -shiftTurnRad);
    continuous.spaceOther = std::polar(1.0, shiftTurnRad);
    // steps[kPhaseHeld]: nothing turns.
    PhaseSteps& restarted = steps[kPhaseRestarted];
    restarted.markOwn = restarted.markOther = std::polar(1.0, 2.0 * std::numbers::pi * markHz / rateHz * bitSamples);
    restarted.spaceOwn = restarted.spaceOther = std::polar(1.0, 2.0 * std::numbers::pi * spaceHz / rateHz * bitSamples);
    return steps;
}

CharacterDecision DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                  const std::array<double, 32>& logPrior, const PathModels& logWeights,
                                  const std::array<PhaseSteps, kPhaseModels>& steps, double driftStepRad) {
    std::array<std::array<double, 32>, kPhaseModels> coherent;
    for (size_t model = 0; model < kPhaseModels; ++model) {
        // Any real score beats this floor.
        coherent[model].fill(-1e300);
        for (int drift = -kDriftSteps; drift <= kDriftSteps; ++drift) {
            const std::complex<double> turn = std::polar(1.0, -drift * driftStepRad);
            PhaseSteps drifted = steps[model];
            drifted.markOwn *= turn;
            drifted.markOther *= turn;
            drifted.spaceOwn *= turn;
            drifted.spaceOther *= turn;
            for (int code = 0; code < 32; ++code) {
                auto& best = coherent[model][static_cast<size_t>(code)];
                // Drift is maximised over, not averaged: each code keeps its best drift.
                best = std::max(best, Score(frame, statistics, code, drifted));
            }
        }
    }
    CharacterDecision best;
    best.logLikelihood = -1e300;
    for (int code = 0; code < 32; ++code) {
        PathModels models;
        for (size_t model = 0; model < kPhaseModels; ++model) models[model] = coherent[model][static_cast<size_t>(code)];
        BitwiseScores(frame, statistics, code, models[kSteadyAmplitude], models[kFading]);
        // ln sum of w exp(l) over the models, without overflow.
        double high = -1e300;
        for (size_t m = 0; m < models.size(); ++m) high = std::max(high, models[m] + logWeights[m]);
        double sum = 0.0;
        for (size_t m = 0; m < models.size(); ++m) sum += std::exp(models[m] + logWeights[m] - high);
        // Here high is the largest term, so every exp is at most 1 and the sum is at least 1. For
        // example, two models at -1000 and -1001 with zero weights give -1000 + ln(1.368), which
        // is -999.69.
        const double score = logPrior[static_cast<size_t>(code)] + high + std::log(sum);
        // The comparison is strict, so on a tie the lower code stays.
        if (score > best.logLikelihood) best = {code, score, models};
    }
    return best;
}

}  // namespace tolmira::rtty
