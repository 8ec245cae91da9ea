#include "tools/modem/selective_fade.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "modems/audio/fft.h"

namespace tolmira::modem {

std::vector<float> FadeOneTone(const std::vector<float>& samples, int rateHz, double toneHz, double shiftHz,
                               double gainDb) {
    size_t size = 2;
    while (size < samples.size()) size *= 2;
    std::vector<std::complex<float>> work(size);
    for (size_t i = 0; i < samples.size(); ++i) work[i] = samples[i];
    const audio::Fft fft(size);
    fft.Forward(work.data());

    const double gain = std::pow(10.0, gainDb / 20.0);
    const double edgeHz = shiftHz / 2.0;
    constexpr double kTransitionHz = 20.0;
    for (size_t k = 0; k < size; ++k) {
        // Bin k and its mirror size - k stand for the same frequency of a real signal.
        const double hz = std::min(k, size - k) * static_cast<double>(rateHz) / size;
        const double distance = std::abs(hz - toneHz);
        double g = 1.0;
        if (distance <= edgeHz - kTransitionHz) {
            g = gain;
        } else if (distance < edgeHz + kTransitionHz) {
            const double u = (distance - (edgeHz - kTransitionHz)) / (2.0 * kTransitionHz);
            g = gain + (1.0 - gain) * (0.5 - 0.5 * std::cos(std::numbers::pi * u));
        }
        work[k] *= static_cast<float>(g);
    }
    // The inverse through the forward transform: conj(F(conj(X))) / N.
    for (auto& v : work) v = std::conj(v);
    fft.Forward(work.data());
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = work[i].real() / static_cast<float>(size);
    return out;
}

}  // namespace tolmira::modem
