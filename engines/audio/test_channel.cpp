#include "test_channel.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace tolmira::audio {

namespace {

// Box-Muller over a 64-bit Mersenne twister: unlike std::normal_distribution, the same seed gives
// the same numbers with every standard library, so a figure reproduces on Windows and natively.
class Gaussian {
public:
    explicit Gaussian(uint64_t seed) : engine_(seed) {}

    double Next() {
        if (haveSpare_) {
            haveSpare_ = false;
            return spare_;
        }
        double u1 = 0.0;
        do u1 = Uniform(); while (u1 <= 0.0);
        const double u2 = Uniform();
        const double radius = std::sqrt(-2.0 * std::log(u1));
        spare_ = radius * std::sin(2.0 * std::numbers::pi * u2);
        haveSpare_ = true;
        return radius * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    std::mt19937_64 engine_;
    double spare_ = 0.0;
    bool haveSpare_ = false;
};

// The analytic signal x + j H{x}, through a windowed ideal Hilbert transformer; the real part is
// delayed to match. Good from about 100 Hz up to rate/2 - 100 Hz, which covers the audio band.
std::vector<std::complex<double>> Analytic(const std::vector<float>& x) {
    constexpr int kHalf = 128;
    std::vector<double> taps(2 * kHalf + 1, 0.0);
    for (int n = -kHalf + 1; n < kHalf; n += 2) {
        const double blackman = 0.42 + 0.5 * std::cos(std::numbers::pi * n / kHalf) +
                                0.08 * std::cos(2.0 * std::numbers::pi * n / kHalf);
        taps[n + kHalf] = 2.0 / (std::numbers::pi * n) * blackman;
    }
    const long size = static_cast<long>(x.size());
    std::vector<std::complex<double>> out(x.size());
    for (long i = 0; i < size; ++i) {
        double imag = 0.0;
        // The even taps are zero.
        for (int n = -kHalf + 1; n < kHalf; n += 2) {
            const long j = i - n;
            if (j >= 0 && j < size) imag += taps[n + kHalf] * x[j];
        }
        out[i] = {x[i], imag};
    }
    return out;
}

// A complex Gaussian tap of unit mean power whose Doppler spectrum is Gaussian with the given
// standard deviation: white complex noise at a low rate through a Gaussian filter, then linear
// interpolation up to the audio rate (the tap changes slowly against both rates).
std::vector<std::complex<double>> DopplerTap(size_t length, int rateHz, double sigmaHz, Gaussian& gauss) {
    const double tapRateHz = std::max(50.0, 20.0 * sigmaHz);
    // |H(f)|^2 = exp(-f^2 / (2 sigma^2)) has the impulse response exp(-4 pi^2 sigma^2 t^2).
    const double spreadS = 1.0 / (2.0 * std::numbers::pi * sigmaHz * std::numbers::sqrt2);
    const int half = static_cast<int>(std::ceil(4.0 * spreadS * tapRateHz));
    std::vector<double> filter(2 * half + 1);
    double energy = 0.0;
    for (int n = -half; n <= half; ++n) {
        const double t = n / tapRateHz;
        filter[n + half] = std::exp(-4.0 * std::numbers::pi * std::numbers::pi * sigmaHz * sigmaHz * t * t);
        energy += filter[n + half] * filter[n + half];
    }
    for (double& f : filter) f /= std::sqrt(energy);

    const size_t slow = static_cast<size_t>(length * tapRateHz / rateHz) + 2;
    std::vector<std::complex<double>> white(slow + filter.size());
    // Each complex draw has unit mean power: half in each component.
    for (auto& w : white) w = {gauss.Next() * std::numbers::sqrt2 / 2.0, gauss.Next() * std::numbers::sqrt2 / 2.0};
    std::vector<std::complex<double>> shaped(slow);
    for (size_t i = 0; i < slow; ++i) {
        std::complex<double> sum = 0.0;
        for (size_t k = 0; k < filter.size(); ++k) sum += filter[k] * white[i + k];
        shaped[i] = sum;
    }
    std::vector<std::complex<double>> tap(length);
    for (size_t i = 0; i < length; ++i) {
        const double pos = i * tapRateHz / rateHz;
        const size_t k = static_cast<size_t>(pos);
        const double frac = pos - k;
        tap[i] = shaped[k] * (1.0 - frac) + shaped[k + 1] * frac;
    }
    return tap;
}

}  // namespace

double MeanPower(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return sum / static_cast<double>(samples.size());
}

void AddNoise(std::vector<float>& samples, double signalPower, double snrDb, int rateHz, uint64_t seed) {
    const double noiseIn3k = signalPower / std::pow(10.0, snrDb / 10.0);
    const double sigma = std::sqrt(noiseIn3k * (rateHz / 2.0) / 3000.0);
    Gaussian gauss(seed);
    for (float& v : samples) v += static_cast<float>(sigma * gauss.Next());
}

std::vector<float> TwoPathFading(const std::vector<float>& samples, int rateHz, double spreadHz,
                                 double delayMs, uint64_t seed) {
    const std::vector<std::complex<double>> analytic = Analytic(samples);
    Gaussian gauss(seed);
    const double sigmaHz = spreadHz / 2.0;
    const auto first = DopplerTap(samples.size(), rateHz, sigmaHz, gauss);
    const auto second = DopplerTap(samples.size(), rateHz, sigmaHz, gauss);
    const size_t delay = static_cast<size_t>(std::lround(delayMs * rateHz / 1000.0));
    // Re{g z} keeps the power of x when E|g|^2 = 1; each of two independent paths carries half.
    const double pathGain = 1.0 / std::numbers::sqrt2;
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        std::complex<double> sum = first[i] * analytic[i];
        if (i >= delay) sum += second[i] * analytic[i - delay];
        out[i] = static_cast<float>(pathGain * sum.real());
    }
    return out;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples, float scale) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const double v = std::round(static_cast<double>(samples[i]) * scale * 32767.0);
        out[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    return out;
}

}  // namespace tolmira::audio
