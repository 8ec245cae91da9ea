#include "character_decision.h"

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

double BitwiseScore(const FrameOutputs& frame, const ToneStatistics& statistics, int code) {
    const unsigned keyed = 1u | (static_cast<unsigned>(code) << 2) | (1u << 7);
    double score = 0.0;
    for (size_t bit = 0; bit < 8; ++bit) {
        score += ((keyed >> bit) & 1u) ? statistics.KeyedLogLikelihood(0, std::abs(frame.mark[bit]), 1)
                                       : statistics.KeyedLogLikelihood(1, std::abs(frame.space[bit]), 1);
    }
    return score;
}

}  // namespace

CharacterDecisions DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                   const std::array<double, 32>& logPrior, double spaceTurnRad, double driftStepRad) {
    CharacterDecisions best{{0, -1e300}, {0, -1e300}};
    for (int code = 0; code < 32; ++code) {
        const double score = logPrior[static_cast<size_t>(code)] + BitwiseScore(frame, statistics, code);
        if (score > best.bitwise.logLikelihood) best.bitwise = {code, score};
    }
    for (int drift = -kDriftSteps; drift <= kDriftSteps; ++drift) {
        Turns turns;
        turns.drift = std::polar(1.0, -drift * driftStepRad);
        turns.markStep = std::polar(1.0, -spaceTurnRad) * turns.drift;
        turns.spaceStep = std::polar(1.0, spaceTurnRad) * turns.drift;
        for (int code = 0; code < 32; ++code) {
            const double score = logPrior[static_cast<size_t>(code)] + Score(frame, statistics, code, turns);
            if (score > best.coherent.logLikelihood) best.coherent = {code, score};
        }
    }
    return best;
}

}  // namespace tolmira::rtty
