#include "afc_search.h"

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

}  // namespace

void AfcSearch::Configure(double markHz, double spaceHz, double rangeHz, int rateHz) {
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
    sorted_.assign(offsetsHz_.size(), 0.0);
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
        double pair = 0.0;
        for (Goertzel* g : {&mark_[i], &space_[i]}) {
            pair += g->s1 * g->s1 + g->s2 * g->s2 - g->coefficient * g->s1 * g->s2;
            g->s1 = g->s2 = 0.0;
        }
        average_[i] += weight * (pair - average_[i]);
    }
    ++blocks_;
    found_ = blocks_ >= 2 && FindPeak(bestHz_);
    return true;
}

bool AfcSearch::FindPeak(double& offsetHz) {
    const auto best = std::max_element(average_.begin(), average_.end());
    sorted_ = average_;
    const auto tenth = sorted_.begin() + static_cast<long>(sorted_.size() / 10);
    std::nth_element(sorted_.begin(), tenth, sorted_.end());
    if (*best < kStandOut * *tenth) return false;
    const size_t i = static_cast<size_t>(best - average_.begin());
    offsetHz = offsetsHz_[i];
    // A parabola through the peak and its neighbours places it between grid points.
    if (i > 0 && i + 1 < average_.size()) {
        const double a = average_[i - 1], b = average_[i], c = average_[i + 1];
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
