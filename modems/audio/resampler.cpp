#include "modems/audio/resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolmira::audio {

namespace {

constexpr int kZeroCrossings = 16;  // of the sinc on each side
constexpr int kTableSteps = 512;    // kernel points per input sample

}  // namespace

Resampler::Resampler(double fromHz, double toHz) : fromHz_(fromHz), toHz_(toHz) {
    if (fromHz == toHz) return;
    // Cutoff as a fraction of the input rate; the kernel spans kZeroCrossings of its sinc.
    const double cutoff = 0.9 * std::min(fromHz, toHz) / 2.0 / fromHz;
    const double halfWidth = kZeroCrossings / (2.0 * cutoff);
    reach_ = static_cast<int64_t>(std::ceil(halfWidth));
    table_.resize(static_cast<size_t>(std::ceil(halfWidth * kTableSteps)) + 2);
    for (size_t i = 0; i < table_.size(); ++i) {
        const double t = static_cast<double>(i) / kTableSteps;
        if (t >= halfWidth) continue;
        const double x = 2.0 * cutoff * t;
        const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double hann = 0.5 + 0.5 * std::cos(std::numbers::pi * t / halfWidth);
        table_[i] = 2.0 * cutoff * sinc * hann;
    }
}

double Resampler::Convolve(double pos, int64_t centre, int64_t last) const {
    // The output's distance from input k is m + frac for the inputs at and before the centre
    // (m = centre - k) and n - frac after it (n = k - centre): every tap on one side falls at the
    // same point between two table entries, so each side needs one pair of weights.
    const double frac = pos - static_cast<double>(centre);
    const double before = frac * kTableSteps;
    const double after = (1.0 - frac) * kTableSteps;
    const auto beforeIndex = static_cast<size_t>(before);
    const auto afterIndex = static_cast<size_t>(after);
    const double beforeWeight = before - static_cast<double>(beforeIndex);
    const double afterWeight = after - static_cast<double>(afterIndex);
    const int64_t first = std::max<int64_t>(0, centre - reach_);
    const int64_t final = std::min(last, centre + reach_);
    const auto input = [&](int64_t k) { return held_[static_cast<size_t>(k - static_cast<int64_t>(base_))]; };
    const auto tap = [&](size_t i, double weight) { return table_[i] * (1.0 - weight) + table_[i + 1] * weight; };
    double sum = 0.0;
    const int64_t nearest = std::min(centre, final);
    for (int64_t k = nearest; k >= first; --k) {
        const size_t i = beforeIndex + static_cast<size_t>(centre - k) * kTableSteps;
        if (i + 1 >= table_.size()) break;
        sum += input(k) * tap(i, beforeWeight);
    }
    for (int64_t k = centre + 1; k <= final; ++k) {
        const size_t i = afterIndex + static_cast<size_t>(k - centre - 1) * kTableSteps;
        if (i + 1 >= table_.size()) break;
        sum += input(k) * tap(i, afterWeight);
    }
    return sum;
}

void Resampler::Push(const float* in, size_t count) {
    held_.insert(held_.end(), in, in + count);
    received_ += count;
}

size_t Resampler::Pull(float* out, size_t count) {
    const uint64_t total = static_cast<uint64_t>(static_cast<double>(received_) * toHz_ / fromHz_);
    const int64_t last = static_cast<int64_t>(received_) - 1;
    size_t given = 0;
    for (; given < count && produced_ < total; ++given, ++produced_) {
        // Output n sits at input position n * from / to; with whole-number rates the product is
        // exact and its floor the right sample.
        const double pos = static_cast<double>(produced_) * fromHz_ / toHz_;
        const int64_t centre = static_cast<int64_t>(pos);
        if (!finished_ && centre + reach_ > last) break;  // the kernel reaches input not yet here
        if (table_.empty()) {
            out[given] = held_[static_cast<size_t>(static_cast<uint64_t>(centre) - base_)];
            continue;
        }
        out[given] = static_cast<float>(Convolve(pos, centre, last));
    }
    // Input no later output reaches is let go.
    const auto nextCentre = static_cast<int64_t>(static_cast<double>(produced_) * fromHz_ / toHz_);
    const uint64_t keepFrom = static_cast<uint64_t>(std::max<int64_t>(0, nextCentre - reach_));
    if (keepFrom > base_) {
        const uint64_t drop = std::min<uint64_t>(keepFrom - base_, held_.size());
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(drop));
        base_ += drop;
    }
    return given;
}

void Resampler::Restart() {
    held_.clear();
    base_ = 0;
    received_ = 0;
    produced_ = 0;
    finished_ = false;
}

std::vector<float> ResampleExact(const std::vector<float>& in, double fromHz, double toHz) {
    Resampler resampler(fromHz, toHz);
    resampler.Push(in.data(), in.size());
    resampler.Finish();
    std::vector<float> out(static_cast<size_t>(static_cast<double>(in.size()) * toHz / fromHz) + 1);
    out.resize(resampler.Pull(out.data(), out.size()));
    return out;
}

}  // namespace tolmira::audio
