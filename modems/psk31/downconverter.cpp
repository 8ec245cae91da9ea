#include "modems/psk31/downconverter.h"

#include <cmath>
#include <numbers>

namespace tolmira::psk31 {

namespace {

// Passes a signal anywhere the search and the AFC reach (75 Hz from the mixer) and stops what lies
// beyond the 250 Hz the decimation folds over.
constexpr double kCutoffHz = 150.0;

}  // namespace

Downconverter::Downconverter() {
    // A windowed sinc (Blackman), with unit gain at 0 Hz.
    double sum = 0.0;
    for (int i = 0; i < kTaps; ++i) {
        const double t = i - (kTaps - 1) / 2.0;
        const double x = 2.0 * kCutoffHz / kSampleRateHz * t;
        const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double phase = 2.0 * std::numbers::pi * i / (kTaps - 1);
        const double blackman = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
        taps_[i] = static_cast<float>(sinc * blackman);
        sum += sinc * blackman;
    }
    for (float& t : taps_) t = static_cast<float>(t / sum);
}

void Downconverter::Tune(double hz) {
    hz_ = hz;
    mixer_.Tune(-hz, kSampleRateHz);
}

bool Downconverter::Push(int16_t sample, Complex& baseband) {
    const std::complex<double> mixed = mixer_.Next() * (sample / 32768.0);
    ring_[pos_] = ring_[pos_ + kTaps] = Complex(static_cast<float>(mixed.real()), static_cast<float>(mixed.imag()));
    pos_ = (pos_ + 1) % kTaps;
    if (++count_ < kDecimation) return false;
    count_ = 0;
    Complex z{0.0f, 0.0f};
    const Complex* window = &ring_[pos_];
    for (int i = 0; i < kTaps; ++i) z += taps_[i] * window[i];
    baseband = z;
    return true;
}

}  // namespace tolmira::psk31
