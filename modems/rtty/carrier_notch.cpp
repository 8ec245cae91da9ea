#include "modems/rtty/carrier_notch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolmira::rtty {
namespace {

constexpr double kReachHz = 250.0;       // how far beyond the tones a carrier is looked for
constexpr double kGuardBauds = 0.75;     // how near a tone it may lie, in bit rates
constexpr double kStandsOutDb = 20.0;    // over the band's median
constexpr int kMissesToDrop = 3;         // searches without it before the notch lets go
constexpr double kNotchHz = 2.0;         // the notch's half width
constexpr int kTurnEvery = 256;          // samples between readings of the phase's drift
constexpr double kFollowGain = 0.3;
constexpr double kFollowLimitHz = 4.0;   // how far the notch may drift from where it was found

double Power(std::complex<float> v) { return std::norm(std::complex<double>(v)); }

}  // namespace

CarrierNotch::CarrierNotch() : block_(kBlock), spectrum_(kBlock), power_(kBlock / 2) {}

void CarrierNotch::Configure(double baud, int rateHz) {
    rateHz_ = rateHz;
    guardHz_ = kGuardBauds * baud;
    fill_ = 0;
    active_ = false;
    misses_ = 0;
    amplitude_ = lastAmplitude_ = {};
}

void CarrierNotch::SetTones(double markHz, double spaceHz) {
    lowHz_ = std::min(markHz, spaceHz);
    highHz_ = std::max(markHz, spaceHz);
}

double CarrierNotch::Push(double x) {
    block_[fill_] = x;
    if (++fill_ == kBlock) {
        fill_ = 0;
        Search();
    }
    if (!active_) return x;
    const std::complex<double> turn = oscillator_.Next();
    amplitude_ += (2.0 * std::numbers::pi * kNotchHz / rateHz_) * (x * std::conj(turn) - amplitude_);
    if (++sinceTurn_ == kTurnEvery) {
        // The phase of the amplitude turns as fast as the notch is off the carrier.
        sinceTurn_ = 0;
        const double offHz = std::arg(amplitude_ * std::conj(lastAmplitude_)) * rateHz_ /
                             (2.0 * std::numbers::pi * kTurnEvery);
        lastAmplitude_ = amplitude_;
        oscillator_.Tune(std::clamp(oscillator_.Hz() + kFollowGain * offHz, foundHz_ - kFollowLimitHz,
                                    foundHz_ + kFollowLimitHz),
                         rateHz_);
    }
    return x - 2.0 * std::real(amplitude_ * turn);
}

void CarrierNotch::Search() {
    for (size_t i = 0; i < kBlock; ++i) {
        spectrum_[i] = static_cast<float>(block_[i] * audio::RaisedCosine((i + 0.5) / kBlock));
    }
    fft_.Forward(spectrum_.data());
    const double binHz = static_cast<double>(rateHz_) / kBlock;
    const auto bin = [&](double hz) {
        return static_cast<size_t>(std::clamp(std::lround(hz / binHz), 1L, static_cast<long>(kBlock / 2 - 2)));
    };
    const size_t first = bin(lowHz_ - kReachHz), last = bin(highHz_ + kReachHz);
    sorted_.clear();
    size_t peak = 0;
    double toneHigh = 0.0;
    for (size_t k = first; k <= last; ++k) {
        power_[k] = Power(spectrum_[k]);
        sorted_.push_back(power_[k]);
        const double hz = k * binHz;
        if (std::abs(hz - lowHz_) < guardHz_ || std::abs(hz - highHz_) < guardHz_) {
            toneHigh = std::max(toneHigh, power_[k]);
        } else if (k > first && k < last && (peak == 0 || power_[k] > power_[peak])) {
            peak = k;
        }
    }
    std::nth_element(sorted_.begin(), sorted_.begin() + sorted_.size() / 2, sorted_.end());
    const double median = sorted_[sorted_.size() / 2];
    const bool found = peak != 0 && power_[peak] > median * std::pow(10.0, kStandsOutDb / 10.0) &&
                       power_[peak] > toneHigh;
    if (!found) {
        if (active_ && ++misses_ >= kMissesToDrop) active_ = false;
        return;
    }
    misses_ = 0;
    // The peak's frequency between bins, from the parabola through the log powers around it.
    const double l = std::log(power_[peak - 1] + 1e-30), c = std::log(power_[peak] + 1e-30),
                 r = std::log(power_[peak + 1] + 1e-30);
    const double peakHz = (peak + 0.5 * (l - r) / (l - 2.0 * c + r)) * binHz;
    if (active_ && std::abs(peakHz - foundHz_) < kFollowLimitHz) return;
    active_ = true;
    foundHz_ = peakHz;
    oscillator_.Tune(peakHz, rateHz_);
    amplitude_ = lastAmplitude_ = {};
    sinceTurn_ = 0;
}

}  // namespace tolmira::rtty
