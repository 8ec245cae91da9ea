// A complex oscillator for mixers and carriers: a phasor turned by a fixed step each sample, so
// that a sample costs one complex multiplication, put back on the unit circle now and then so
// that rounding cannot let its amplitude wander. Retuning keeps the phase, so the output stays
// continuous.
#pragma once

#include <complex>
#include <numbers>

namespace tolmira::audio {

class Oscillator {
public:
    // hz may be negative (a mixer turning a signal down); rateHz is the sample rate.
    void Tune(double hz, int rateHz) {
        hz_ = hz;
        const double step = 2.0 * std::numbers::pi * hz / rateHz;
        step_ = {std::cos(step), std::sin(step)};
    }

    double Hz() const { return hz_; }

    // The phasor for this sample; the next call gives the next sample's.
    std::complex<double> Next() {
        const std::complex<double> now = phasor_;
        phasor_ *= step_;
        if (++sinceNormalise_ == kNormaliseEvery) {
            sinceNormalise_ = 0;
            phasor_ /= std::abs(phasor_);
        }
        return now;
    }

private:
    static constexpr int kNormaliseEvery = 1024;
    double hz_ = 0.0;
    std::complex<double> phasor_{1.0, 0.0};
    std::complex<double> step_{1.0, 0.0};
    int sinceNormalise_ = 0;
};

// The raised cosine 0.5 - 0.5 cos(2 pi x): 0 at x = 0 and 1, 1 at x = 0.5. Windows, pulse shapes
// and keying edges are all made of it.
inline double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * x); }

}  // namespace tolmira::audio
