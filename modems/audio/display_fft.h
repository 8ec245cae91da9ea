// The band's spectrum for the displays: a 2048-point transform of the latest 2048 samples at
// 8000 Hz (bin i at i * 3.90625 Hz, bins 0 to 1023), windowed, averaged over frames, and scaled to
// 0..100 so that the noise floor sits low and a signal stands well above it.
// Push() takes audio as it comes; Read() fills the bins asked for. Nothing is allocated after
// construction.
#pragma once

#include "modems/audio/modem_rate.h"

#include <cstddef>
#include <cstdint>

namespace tolmira::audio {

class Spectrum {
public:
    static constexpr int kSize = 2048;
    static constexpr int kBins = 1024;
    static constexpr double kBinHz = static_cast<double>(kModemRateHz) / kSize;

    Spectrum();
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    // averaging: 1 = none (each frame stands alone), n > 1 = exponential average over about n
    // frames. The engine interface passes its own three numbers; the library maps them here.
    void SetAveraging(int frames);

    void Push(const int16_t* samples, size_t count);

    // out[i] for first <= i <= last (0 <= first <= last <= 1023) gets bin i on the 0..100 scale,
    // from a transform of the latest samples; other elements are left as they are.
    void Read(int32_t* out, int first, int last);

private:
    struct State;
    State* state_;
};

}  // namespace tolmira::audio
