#include "modems/rtty/afc_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolmira::rtty {
namespace {

constexpr double kGridHz = 2.0;
constexpr int kBlockSamples = 2048;
constexpr double kAverageWeight = 0.5;  // of the newest block
// The best pair must be this far above the quietest tenth of the pairs.
constexpr double kStandOut = 8.0;
constexpr size_t kSmoothPoints = 6;  // 12 Hz
constexpr double kAvoidHz = 20.0;    // a carrier's leakage this near a tone could stand out
// A signal keys both its tones (idle LTRS keep the mark 6.5 times as long): a best pair whose
// stronger tone has more than this many times the power of the weaker is one tone alone (a strong
// neighbour's tone leaking into one filter of the pair, or a sender's steady mark before its
// text), and no reason to move.
constexpr double kPairBalance = 20.0;

}  // namespace

void AfcSearch::Configure(double markHz, double spaceHz, double rangeHz, int rateHz) {
    markHz_ = markHz;
    spaceHz_ = spaceHz;
    avoiding_ = false;
    const int steps = static_cast<int>(std::floor(rangeHz / kGridHz));
    offsetsHz_.clear();
    for (int i = -steps; i <= steps; ++i) offsetsHz_.push_back(i * kGridHz);
    mark_.assign(offsetsHz_.size(), {});
    space_.assign(offsetsHz_.size(), {});
    for (size_t i = 0; i < offsetsHz_.size(); ++i) {
        mark_[i].coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * (markHz + offsetsHz_[i]) / rateHz);
        space_[i].coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * (spaceHz + offsetsHz_[i]) / rateHz);
    }
    average_.assign(offsetsHz_.size(), 0.0);
    markAverage_.assign(offsetsHz_.size(), 0.0);
    spaceAverage_.assign(offsetsHz_.size(), 0.0);
    sorted_.assign(offsetsHz_.size(), 0.0);
    smoothed_.assign(offsetsHz_.size(), 0.0);
    blockFill_ = 0;
    blocks_ = 0;
    found_ = false;
}

bool AfcSearch::Push(double x) {
    for (auto* bank : {&mark_, &space_}) {
        for (Goertzel& g : *bank) {
            const double s = x + g.coefficient * g.s1 - g.s2;
            g.s2 = g.s1;
            g.s1 = s;
        }
    }
    if (++blockFill_ < kBlockSamples) return false;
    blockFill_ = 0;
    const double weight = blocks_ == 0 ? 1.0 : kAverageWeight;
    for (size_t i = 0; i < offsetsHz_.size(); ++i) {
        for (Goertzel* g : {&mark_[i], &space_[i]}) {
            double& average = g == &mark_[i] ? markAverage_[i] : spaceAverage_[i];
            average += weight * (g->s1 * g->s1 + g->s2 * g->s2 - g->coefficient * g->s1 * g->s2 - average);
            g->s1 = g->s2 = 0.0;
        }
        average_[i] = markAverage_[i] + spaceAverage_[i];
    }
    ++blocks_;
    found_ = blocks_ >= 2 && FindPeak(bestHz_);
    return true;
}

bool AfcSearch::FindPeak(double& offsetHz) {
    // An FSK tone's spectrum has a dip at the tone itself at many shifts and speeds: the pairs'
    // powers are smoothed over a band of kSmoothPoints either side so that the peak falls between
    // the two humps rather than on one of them.
    const size_t n = average_.size();
    sorted_ = average_;
    const auto tenth = sorted_.begin() + static_cast<long>(n / 10);
    std::nth_element(sorted_.begin(), tenth, sorted_.end());
    // Pairs near an avoided carrier count as the quietest pairs.
    for (size_t i = 0; avoiding_ && i < n; ++i) {
        if (std::abs(markHz_ + offsetsHz_[i] - avoidHz_) < kAvoidHz ||
            std::abs(spaceHz_ + offsetsHz_[i] - avoidHz_) < kAvoidHz) {
            average_[i] = *tenth;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i >= kSmoothPoints ? i - kSmoothPoints : 0;
        const size_t to = std::min(n - 1, i + kSmoothPoints);
        double sum = 0.0;
        for (size_t k = from; k <= to; ++k) sum += average_[k];
        smoothed_[i] = sum / static_cast<double>(to - from + 1);
    }
    const auto best = std::max_element(smoothed_.begin(), smoothed_.end());
    // In silence every pair is at nothing, and nothing stands out.
    if (*best <= 0.0 || *best < kStandOut * *tenth) return false;
    const size_t i = static_cast<size_t>(best - smoothed_.begin());
    double markSum = 0.0, spaceSum = 0.0;
    for (size_t k = i >= kSmoothPoints ? i - kSmoothPoints : 0; k <= std::min(n - 1, i + kSmoothPoints); ++k) {
        markSum += markAverage_[k];
        spaceSum += spaceAverage_[k];
    }
    if (std::max(markSum, spaceSum) > kPairBalance * std::min(markSum, spaceSum)) return false;
    offsetHz = offsetsHz_[i];
    // A parabola through the peak and its neighbours places it between grid points.
    if (i > 0 && i + 1 < n) {
        const double a = smoothed_[i - 1], b = smoothed_[i], c = smoothed_[i + 1];
        const double denominator = a - 2.0 * b + c;
        if (denominator < 0.0) offsetHz += kGridHz * 0.5 * (a - c) / denominator;
    }
    return true;
}

bool AfcSearch::BestOffset(double& offsetHz) const {
    if (found_) offsetHz = bestHz_;
    return found_;
}

}  // namespace tolmira::rtty
