#include "modems/psk31/turning_path_detector.h"

#include "modems/psk31/matched_filter.h"

#include <complex>

namespace tolmira::psk31 {

void TurningPathDetector::Reset() {
    survivors_ = {};
    steps_ = 0;
}

std::optional<int> TurningPathDetector::Push(Complex r, float amplitude, float predictionGain) {
    const float scale = 1.0f / (amplitude + 1e-20f);
    std::array<Survivor, 2> next{};
    for (int bit = 0; bit < 2; ++bit) {
        // The symbol keeps the last one's sign (bit 1) or reverses it (bit 0).
        const float d = bit == 1 ? 1.0f : -1.0f;
        float best = -1e30f;
        for (const Survivor& from : survivors_) {
            // The path one symbol on, predicted from the survivor's last two symbols. Each holds
            // its neighbours' leak, which the survivor's bits and the candidate tell: taken off,
            // the turn between them is the path's alone. The symbol is scored against the
            // prediction's phase, weighed by the last symbol's size, so that a fade weighs the
            // symbol and its neighbour's leak alike.
            const float newest = (from.bits & 1u) ? 1.0f : -1.0f;
            const float older = (from.bits & 2u) ? 1.0f : -1.0f;
            const Complex last = from.last / (1.0f + kNeighbourLeak * (newest + d));
            const Complex previous = from.previous / (1.0f + kNeighbourLeak * (older + newest));
            const Complex predicted = last + predictionGain * (last - previous);
            const float size = std::abs(from.last) * scale;
            const Complex onPath = r * std::conj(predicted) / (std::abs(predicted) + 1e-30f);
            const float candidate = from.metric + size * (d * onPath.real() * scale - kNeighbourLeak * d * size);
            if (candidate > best) {
                best = candidate;
                // On the new symbol's sign: the old one turned by the decided change.
                next[bit] = {candidate, r, from.last * d, (from.bits << 1) | static_cast<uint32_t>(bit)};
            }
        }
    }
    const int winner = next[0].metric >= next[1].metric ? 0 : 1;
    const float top = next[winner].metric;
    for (Survivor& s : next) s.metric -= top;
    survivors_ = next;
    if (++steps_ <= kDelaySymbols) return std::nullopt;
    return static_cast<int>((survivors_[winner].bits >> kDelaySymbols) & 1u);
}

}  // namespace tolmira::psk31
