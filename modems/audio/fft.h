// In-place radix-2 transform of complex samples, for the spectrum display and the receiver's
// frequency search. The twiddle factors and the bit-reversal order are computed once per size.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace tolmira::audio {

class Fft {
public:
    // size: a power of two, at least 2.
    explicit Fft(size_t size);

    size_t Size() const { return size_; }

    // Forward transform, X[k] = sum x[n] exp(-2 pi i k n / N); data holds Size() elements.
    void Forward(std::complex<float>* data) const;

private:
    size_t size_;
    std::vector<std::complex<float>> twiddles_;
    std::vector<size_t> reversed_;
};

}  // namespace tolmira::audio
