#include "character_decision.h"

namespace tolmira::rtty {

CharacterDecision DecideCharacter(const FrameOutputs& frame, const ToneStatistics& statistics,
                                  const std::array<double, 32>& logPrior, double spaceTurnRad) {
    const std::complex<double> markStep = std::polar(1.0, -spaceTurnRad);
    const std::complex<double> spaceStep = std::polar(1.0, spaceTurnRad);
    CharacterDecision best{0, -1e300};
    for (int code = 0; code < 32; ++code) {
        // Line order: mark before, start (space), five data bits, stop (mark).
        const unsigned keyed = 1u | (static_cast<unsigned>(code) << 2) | (1u << 7);
        std::complex<double> markSum, spaceSum;
        std::complex<double> markTurn{1.0, 0.0}, spaceTurn{1.0, 0.0};
        int markBits = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if ((keyed >> bit) & 1u) {
                markSum += frame.mark[static_cast<size_t>(bit)] * markTurn;
                spaceTurn *= spaceStep;
                ++markBits;
            } else {
                spaceSum += frame.space[static_cast<size_t>(bit)] * spaceTurn;
                markTurn *= markStep;
            }
        }
        const double score = logPrior[static_cast<size_t>(code)] +
                             statistics.KeyedLogLikelihood(0, std::abs(markSum), markBits) +
                             statistics.KeyedLogLikelihood(1, std::abs(spaceSum), 8 - markBits);
        if (score > best.logLikelihood) best = {code, score};
    }
    return best;
}

}  // namespace tolmira::rtty
