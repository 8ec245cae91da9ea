/*
 * Precomputes, for one size N, the twiddle factors exp(-2 pi i k / N) for k < N/2 and each index's
 * bit reversal. Forward then reorders the data by that table and runs log2 N stages of in-place
 * butterflies.
 */
#include "modems/audio/fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace tolmira::audio {

Fft::Fft(size_t size) : size_(size), twiddles_(size / 2), reversed_(size) {
    // size & (size - 1) clears the lowest set bit, so it is zero only for a power of two: 2048 &
    // 2047 = 0.
    if (size < 2 || (size & (size - 1)) != 0) throw std::invalid_argument("FFT size must be a power of two");
    for (size_t k = 0; k < size / 2; ++k) {
        const double angle = -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size);
        twiddles_[k] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    int bits = 0;
    while ((size_t{1} << bits) < size) ++bits;
    for (size_t i = 0; i < size; ++i) {
        size_t r = 0;
        // For size 8 (3 bits), i = 1 (001) gives r = 4 (100).
        for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1u) << (bits - 1 - b);
        reversed_[i] = r;
    }
}

void Fft::Forward(std::complex<float>* data) const {
    for (size_t i = 0; i < size_; ++i) {
        // Swapping only when i < reversed_[i] moves each pair once; a second swap would undo it.
        if (i < reversed_[i]) std::swap(data[i], data[reversed_[i]]);
    }
    for (size_t half = 1; half < size_; half *= 2) {
        // A stage joining blocks of 2 * half needs exp(-2 pi i k / (2 half)), which is twiddles_[k
        // * N / (2 half)]; for N = 8 and half = 2, step is 2.
        const size_t step = size_ / (2 * half);
        for (size_t start = 0; start < size_; start += 2 * half) {
            for (size_t k = 0; k < half; ++k) {
                const std::complex<float> t = twiddles_[k * step] * data[start + k + half];
                data[start + k + half] = data[start + k] - t;
                data[start + k] += t;
            }
        }
    }
}

}  // namespace tolmira::audio
