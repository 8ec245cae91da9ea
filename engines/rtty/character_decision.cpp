#include "character_decision.h"

#include <algorithm>
#include <cmath>

namespace tolmira::rtty {
namespace {

struct Turns {
    std::complex<double> drift;      // every bit, both tones
    std::complex<double> markStep;   // a mark's phase across a space bit
    std::complex<double> spaceStep;  // a space's phase across a mark bit
};

double Score(const FrameOutputs& frame, const ToneStatistics& statistics, int code, const Turns& turns) {
    // Line order: mark before, start (space), five data bits, stop (mark).
    const unsigned keyed = 1u | (static_cast<unsigned>(code) << 2) | (1u << 7);
    std::complex<double> markSum, spaceSum;
    std::complex<double> markTurn{1.0, 0.0}, spaceTurn{1.0, 0.0};
    int markBits = 0;
    for (size_t bit = 0; bit < 8; ++bit) {
        if ((keyed >> bit) & 1u) {
            markSum += frame.mark[bit] * markTurn;
            markTurn *= turns.drift;
            spaceTurn *= turns.spaceStep;
            ++markBits;
        } else {
            spaceSum += frame.space[bit] * spaceTurn;
            spaceTurn *= turns.drift;
            markTurn *= turns.markStep;
        }
    }
    return statistics.KeyedLogLikelihood(0, std::abs(markSum), markBits) +
           statistics.KeyedLogLikelihood(1, std::abs(spaceSum), 8 - markBits);
}

// Every bit with a phase of its own: steady amplitudes, and amplitudes that fade bit by bit.
void BitwiseScores(const FrameOutputs& frame, const ToneStatistics& statistics, int code, double& steady,
                   double& faded) {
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

CharacterDecision DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                  const std::array<double, 32>& logPrior, const PathModels& logWeights,
                                  double spaceTurnRad, double driftStepRad) {
    std::array<double, 32> coherent;
    coherent.fill(-1e300);
    for (int drift = -kDriftSteps; drift <= kDriftSteps; ++drift) {
        Turns turns;
        turns.drift = std::polar(1.0, -drift * driftStepRad);
        turns.markStep = std::polar(1.0, -spaceTurnRad) * turns.drift;
        turns.spaceStep = std::polar(1.0, spaceTurnRad) * turns.drift;
        for (int code = 0; code < 32; ++code) {
            auto& best = coherent[static_cast<size_t>(code)];
            best = std::max(best, Score(frame, statistics, code, turns));
        }
    }
    CharacterDecision best;
    best.logLikelihood = -1e300;
    for (int code = 0; code < 32; ++code) {
        PathModels models;
        models[kSteadyPhase] = coherent[static_cast<size_t>(code)];
        BitwiseScores(frame, statistics, code, models[kSteadyAmplitude], models[kFading]);
        // ln sum of w exp(l) over the models, without overflow.
        double high = -1e300;
        for (size_t m = 0; m < models.size(); ++m) high = std::max(high, models[m] + logWeights[m]);
        double sum = 0.0;
        for (size_t m = 0; m < models.size(); ++m) sum += std::exp(models[m] + logWeights[m] - high);
        const double score = logPrior[static_cast<size_t>(code)] + high + std::log(sum);
        if (score > best.logLikelihood) best = {code, score, models};
    }
    return best;
}

}  // namespace tolmira::rtty
