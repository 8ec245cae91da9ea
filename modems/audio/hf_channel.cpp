#include "modems/audio/hf_channel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "modems/audio/resampler.h"

namespace tolmira::audio {

namespace {

constexpr std::array kProfiles = {
    PathProfile{"good", 0.1, 0.5},
    PathProfile{"moderate", 0.5, 1.0},
    PathProfile{"poor", 1.0, 2.0},
    PathProfile{"flutter", 10.0, 0.5},
    PathProfile{"low-quiet", 0.5, 0.5},
    PathProfile{"low-moderate", 1.5, 2.0},
    PathProfile{"low-disturbed", 10.0, 6.0},
    PathProfile{"mid-quiet", 0.1, 0.5},
    PathProfile{"mid-moderate", 0.5, 1.0},
    PathProfile{"mid-disturbed", 1.0, 2.0},
    PathProfile{"mid-nvis", 1.0, 7.0},
    PathProfile{"high-quiet", 0.5, 1.0},
    PathProfile{"high-moderate", 10.0, 3.0},
    PathProfile{"high-disturbed", 30.0, 7.0},
};

// Below this the filter would span minutes; a path this still is as good as unfaded.
constexpr double kStillestSigmaHz = 0.01;

}  // namespace

std::span<const PathProfile> PathProfiles() { return kProfiles; }

const PathProfile* FindPathProfile(std::string_view name) {
    for (const PathProfile& p : kProfiles) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

DopplerTap::DopplerTap(int rateHz, double sigmaHz, uint64_t seed) : gauss_(seed) {
    sigmaHz = std::max(sigmaHz, kStillestSigmaHz);
    // Twenty low-rate samples per standard deviation keep the spectrum far from the low rate's
    // Nyquist frequency, so linear interpolation adds nothing audible.
    const double tapRateHz = std::max(50.0, 20.0 * sigmaHz);
    step_ = tapRateHz / rateHz;
    // |H(f)|^2 = exp(-f^2 / (2 sigma^2)) has the impulse response exp(-4 pi^2 sigma^2 t^2).
    const double spreadS = 1.0 / (2.0 * std::numbers::pi * sigmaHz * std::numbers::sqrt2);
    const int half = static_cast<int>(std::ceil(4.0 * spreadS * tapRateHz));
    filter_.resize(2 * static_cast<size_t>(half) + 1);
    double energy = 0.0;
    for (int n = -half; n <= half; ++n) {
        const double t = n / tapRateHz;
        const double h = std::exp(-4.0 * std::numbers::pi * std::numbers::pi * sigmaHz * sigmaHz * t * t);
        filter_[static_cast<size_t>(n + half)] = h;
        energy += h * h;
    }
    for (double& h : filter_) h /= std::sqrt(energy);
    white_.resize(2 * filter_.size());
    for (size_t i = 0; i + 1 < white_.size(); ++i) Shaped();
    previous_ = Shaped();
    next_ = Shaped();
}

std::complex<double> DopplerTap::Shaped() {
    // Each complex draw has unit mean power: half in each component.
    constexpr double kHalfPower = std::numbers::sqrt2 / 2.0;
    // The ring is written twice over, so the filter always reads one unbroken stretch.
    const size_t size = filter_.size();
    const std::complex<double> draw{gauss_.Next() * kHalfPower, gauss_.Next() * kHalfPower};
    white_[head_] = draw;
    white_[head_ + size] = draw;
    head_ = (head_ + 1) % size;
    const std::complex<double>* oldest = &white_[head_];
    std::complex<double> sum = 0.0;
    for (size_t k = 0; k < size; ++k) sum += filter_[k] * oldest[k];
    return sum;
}

std::complex<double> DopplerTap::Next() {
    const std::complex<double> value = previous_ + (next_ - previous_) * position_;
    position_ += step_;
    while (position_ >= 1.0) {
        previous_ = next_;
        next_ = Shaped();
        position_ -= 1.0;
    }
    return value;
}

WattersonChannel::WattersonChannel(int rateHz, const PathProfile& path, uint64_t seed)
    : hilbert_(2 * kLagSamples + 1, 0.0),
      input_(2 * (2 * kLagSamples + 1), 0.0),
      delaySamples_(static_cast<size_t>(std::lround(std::max(0.0, path.delayMs) * rateHz / 1000.0))),
      first_(rateHz, path.spreadHz / 2.0, seed),
      second_(rateHz, path.spreadHz / 2.0, seed ^ 0x9E3779B97F4A7C15ull) {
    // A windowed ideal Hilbert transformer: good from about 100 Hz up to rate/2 - 100 Hz, which
    // covers the audio band.
    for (int n = -kLagSamples + 1; n < kLagSamples; n += 2) {
        const double blackman = 0.42 + 0.5 * std::cos(std::numbers::pi * n / kLagSamples) +
                                0.08 * std::cos(2.0 * std::numbers::pi * n / kLagSamples);
        hilbert_[static_cast<size_t>(n + kLagSamples)] = 2.0 / (std::numbers::pi * n) * blackman;
    }
    analytic_.assign(delaySamples_ + 1, 0.0);
}

void WattersonChannel::Process(float* samples, size_t count) {
    // Re{g z} keeps the power of x when E|g|^2 = 1; each of two independent paths carries half.
    const double pathGain = 1.0 / std::numbers::sqrt2;
    const size_t span = hilbert_.size();
    for (size_t i = 0; i < count; ++i) {
        // The ring is written twice over, so the transformer always reads one unbroken stretch:
        // x[t - 2K] .. x[t] for the newest t, from which the analytic sample of t - K is formed.
        input_[inputHead_] = samples[i];
        input_[inputHead_ + span] = samples[i];
        inputHead_ = (inputHead_ + 1) % span;
        const double* oldest = &input_[inputHead_];
        double imag = 0.0;
        for (size_t k = 1; k < span; k += 2) imag += hilbert_[span - 1 - k] * oldest[k];
        const std::complex<double> now{oldest[kLagSamples], imag};
        analytic_[analyticHead_] = now;
        const std::complex<double> delayed = analytic_[(analyticHead_ + 1) % analytic_.size()];
        analyticHead_ = (analyticHead_ + 1) % analytic_.size();
        const std::complex<double> sum = first_.Next() * now + second_.Next() * delayed;
        samples[i] = static_cast<float>(pathGain * sum.real());
    }
}

std::vector<float> ThroughPath(const std::vector<float>& in, int rateHz, const PathProfile& path, uint64_t seed) {
    std::vector<float> out(in);
    out.resize(in.size() + WattersonChannel::kLagSamples, 0.0f);
    WattersonChannel(rateHz, path, seed).Process(out.data(), out.size());
    out.erase(out.begin(), out.begin() + WattersonChannel::kLagSamples);
    return out;
}

std::vector<float> ShiftClock(const std::vector<float>& in, double ppm) {
    // The sender's samples come out faster than the receiver takes them in: a resampling from
    // the sender's true rate to the receiver's.
    return ResampleExact(in, 1.0 + ppm * 1e-6, 1.0);
}

void AddStatic(std::vector<float>& samples, int rateHz, double burstPower, double perMinute, uint64_t seed) {
    if (perMinute <= 0.0 || burstPower <= 0.0) return;
    Gaussian gauss(seed);
    const double meanGapSamples = 60.0 * rateHz / perMinute;
    const double decaySamples = 0.003 * rateHz;  // 3 ms: gone (-40 dB) within about 15 ms
    const size_t length = static_cast<size_t>(5.0 * decaySamples);
    const double amplitude = std::sqrt(burstPower);
    double at = 0.0;
    while (true) {
        double u = 0.0;
        do u = gauss.Uniform(); while (u <= 0.0);
        at += -std::log(u) * meanGapSamples;  // exponential gaps: crashes come at random
        const size_t start = static_cast<size_t>(at);
        if (start >= samples.size()) break;
        for (size_t k = 0; k < length && start + k < samples.size(); ++k) {
            samples[start + k] += static_cast<float>(amplitude * std::exp(-static_cast<double>(k) / decaySamples) * gauss.Next());
        }
    }
}

void AddCarrier(std::vector<float>& samples, int rateHz, double hz, double power) {
    const double amplitude = std::sqrt(2.0 * power);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] += static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rateHz));
    }
}

void Clip(std::vector<float>& samples, double level) {
    const float l = static_cast<float>(std::abs(level));
    for (float& v : samples) v = std::clamp(v, -l, l);
}

}  // namespace tolmira::audio
