#include "modems/audio/display_fft.h"

#include "modems/audio/fft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace tolmira::audio {

namespace {

// A new frame every half transform: with the Hann window, half overlap weighs every sample alike.
constexpr int kHop = Spectrum::kSize / 2;
// The display's scale: a full-scale sine in one bin reads 100, 80 dB below it reads 0, so that
// a sound card's noise floor lands in the lower fifth and signals stand out in the waterfall.
constexpr double kFloorDb = -80.0;
constexpr double kPointsPerDb = 100.0 / -kFloorDb;

}  // namespace

struct Spectrum::State {
    Fft fft{kSize};
    std::array<float, kSize> window{};
    std::array<float, kSize> history{};  // ring of the latest samples
    int next = 0;                        // where the next sample goes
    int sinceFrame = 0;
    std::array<std::complex<float>, kSize> work{};
    std::array<double, kBins> average{};
    bool haveFrame = false;
    double weight = 1.0;  // of a new frame in the average
    double fullScalePower = 0.0;

    void Frame() {
        for (int i = 0; i < kSize; ++i) work[i] = {history[(next + i) % kSize] * window[i], 0.0f};
        fft.Forward(work.data());
        const double w = haveFrame ? weight : 1.0;
        for (int k = 0; k < kBins; ++k) {
            const double power = std::norm(work[k]);
            average[k] += w * (power - average[k]);
        }
        haveFrame = true;
    }
};

Spectrum::Spectrum() : state_(new State) {
    for (int i = 0; i < kSize; ++i) {
        state_->window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / kSize));
    }
    // A full-scale sine gives amplitude 32767 * N/2 * (window mean 1/2) in its bin.
    const double peak = 32767.0 * kSize / 4.0;
    state_->fullScalePower = peak * peak;
}

Spectrum::~Spectrum() { delete state_; }

void Spectrum::SetAveraging(int frames) { state_->weight = 1.0 / std::max(1, frames); }

void Spectrum::Push(const int16_t* samples, size_t count) {
    State& s = *state_;
    for (size_t i = 0; i < count; ++i) {
        s.history[s.next] = samples[i];
        s.next = (s.next + 1) % kSize;
        if (++s.sinceFrame == kHop) {
            s.sinceFrame = 0;
            s.Frame();
        }
    }
}

void Spectrum::Read(int32_t* out, int first, int last) {
    State& s = *state_;
    first = std::clamp(first, 0, kBins - 1);
    last = std::clamp(last, first, kBins - 1);
    if (!s.haveFrame) s.Frame();
    for (int k = first; k <= last; ++k) {
        const double db = 10.0 * std::log10(s.average[k] / s.fullScalePower + 1e-30);
        out[k] = static_cast<int32_t>(std::lround(std::clamp((db - kFloorDb) * kPointsPerDb, 0.0, 100.0)));
    }
}

}  // namespace tolmira::audio
