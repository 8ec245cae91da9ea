#include "modems/psk31/qpsk_trellis.h"

#include "modems/psk31/convolutional_code.h"
#include "modems/psk31/matched_filter.h"
#include "modems/psk31/psk31_symbols.h"

#include <algorithm>
#include <limits>

namespace tolmira::psk31 {

static_assert(QpskTrellis::kDepth < 32, "the quarters of a path are kept two bits each in 64 bits");

namespace {

// The cosine of a phase change of 0 to 3 quarters.
constexpr std::array<float, 4> kCosine = {1.0f, 0.0f, -1.0f, 0.0f};

}  // namespace

void QpskTrellis::Reset() {
    // The transmitter starts from zeros, but the receiver may join at any time and any quarter.
    metric_.fill(0.0f);
    bits_.fill(0);
    quarters_.fill(0);
    carrier_.fill({0.0f, 0.0f});
    best_ = 0;
    steps_ = 0;
    gain_ = 0.0f;
}

std::optional<int> QpskTrellis::Push(Complex sample) {
    // A path from (s, q) taking a bit puts the symbol at q' and expects the sample c (e' + L e),
    // c the path's carrier, e' and e the symbol's and its earlier neighbour's quarters, L the leak
    // (the later neighbour's share is left to the noise). Ungerboeck's metric for it, halved:
    // Re(r conj(c e')) - |c|^2 (1/2 + L cos(change)). The path's carrier then moves towards what
    // this sample says of it.
    std::array<float, kStates> next;
    std::array<uint64_t, kStates> nextBits;
    std::array<uint64_t, kStates> nextQuarters;
    std::array<Complex, kStates> nextCarrier;
    next.fill(-std::numeric_limits<float>::infinity());
    for (int from = 0; from < kStates; ++from) {
        const uint32_t code = static_cast<uint32_t>(from >> 2);
        const int quarter = from & 3;
        const Complex c = carrier_[from];
        const Complex seen = sample * std::conj(c);
        const float power = std::norm(c);
        for (uint32_t bit = 0; bit < 2; ++bit) {
            const uint32_t reg = (code << 1) | bit;
            const int turn = kQpskQuarterTurns[CodeBits(reg)];
            const int change = lower_ ? (4 - turn) & 3 : turn;
            const int to_quarter = (quarter + change) & 3;
            const int to = static_cast<int>((reg & 0xF) << 2) | to_quarter;
            const float along = (seen * std::conj(QuarterTurn<float>(to_quarter))).real();
            const float candidate = metric_[from] + along - power * (0.5f + kNeighbourLeak * kCosine[change]);
            if (candidate > next[to]) {
                next[to] = candidate;
                nextBits[to] = (bits_[from] << 1) | bit;
                nextQuarters[to] = (quarters_[from] << 2) | static_cast<uint64_t>(to_quarter);
                const Complex measured = sample * std::conj(QuarterTurn<float>(to_quarter)) - c * kNeighbourLeak * kCosine[change];
                nextCarrier[to] = c + carrierAverage_ * (measured - c);
            }
        }
    }
    carrier_ = nextCarrier;
    best_ = static_cast<int>(std::max_element(next.begin(), next.end()) - next.begin());
    const float top = next[best_];
    gain_ = top;  // the metrics before this step were normalised to a best of 0
    for (int state = 0; state < kStates; ++state) metric_[state] = next[state] - top;
    bits_ = nextBits;
    quarters_ = nextQuarters;
    if (++steps_ <= kDepth) return std::nullopt;
    return static_cast<int>((bits_[best_] >> kDepth) & 1u);
}

int QpskTrellis::Quarter(int delay) const { return static_cast<int>((quarters_[best_] >> (2 * delay)) & 3u); }

}  // namespace tolmira::psk31
