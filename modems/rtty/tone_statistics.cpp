#include "modems/rtty/tone_statistics.h"

#include <algorithm>
#include <cmath>

namespace tolmira::rtty {
namespace {

// About twenty bits: follows selective fading of a second or so and still averages the noise.
constexpr double kLearnRate = 1.0 / 20.0;
constexpr double kQuickLearnRate = 1.0 / 6.0;

}  // namespace

double LogBesselI0(double x) {
    // Polynomial approximations of Abramowitz and Stegun 9.8.1 and 9.8.2.
    if (x < 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        return std::log(1.0 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813))))));
    }
    const double t = 3.75 / x;
    const double p = 0.39894228 + t * (0.01328592 + t * (0.00225319 + t * (-0.00157565 + t * (0.00916281 + t * (-0.02057706 + t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
    return x - 0.5 * std::log(x) + std::log(p);
}

void ToneStatistics::Reset(double meanPower) {
    const double p = std::max(meanPower, 1e-12);
    for (int t = 0; t < 2; ++t) {
        on_[t] = 1.6 * p;
        off_[t] = 0.4 * p;
    }
}

void ToneStatistics::Learn(double markPower, double spacePower, bool mark, bool quickly) {
    const double rate = quickly ? kQuickLearnRate : kLearnRate;
    const int keyed = mark ? 0 : 1;
    const double power[2] = {markPower, spacePower};
    on_[keyed] += rate * (power[keyed] - on_[keyed]);
    off_[1 - keyed] += rate * (power[1 - keyed] - off_[1 - keyed]);
}

double ToneStatistics::KeyedLogLikelihood(int tone, double sumMagnitude, int bits) const {
    // Complex Gaussian noise of variance 2 s2 on a steady amplitude a per bit, summed over n bits
    // in phase: Rician when keyed, Rayleigh when not; their ratio is exp(-n a^2 / 2 s2) I0(a r / s2).
    const double noise = std::max(off_[tone], 1e-30) / 2.0;
    const double amplitude = std::sqrt(std::max(on_[tone] - off_[tone], 0.0));
    return -bits * amplitude * amplitude / (2.0 * noise) + LogBesselI0(amplitude * sumMagnitude / noise);
}

double ToneStatistics::FadedKeyedLogLikelihood(int tone, double power) const {
    const double off = std::max(off_[tone], 1e-30);
    const double on = std::max(on_[tone], off);
    return std::log(off / on) + power * (1.0 / off - 1.0 / on);
}

double ToneStatistics::Weight(int tone) const {
    return std::sqrt(std::max(on_[tone] - off_[tone], 0.0)) / (std::max(off_[tone], 1e-30) / 2.0);
}

double ToneStatistics::Llr(double markPower, double spacePower) const {
    return KeyedLogLikelihood(0, std::sqrt(markPower), 1) - KeyedLogLikelihood(1, std::sqrt(spacePower), 1);
}

double ToneStatistics::BitSnrDb() const {
    const double signal = std::max(on_[0] - off_[0], 0.0) + std::max(on_[1] - off_[1], 0.0);
    const double noise = off_[0] + off_[1];
    return 10.0 * std::log10(std::max(signal / noise, 1e-6));
}

}  // namespace tolmira::rtty
