// Acquisition: where in the search range a PSK31 signal is, from two looks at the last half
// second of baseband, taken afresh every 0.128 s. The plain spectrum, summed over a signal's
// width, finds where the strongest signal in range sits: a local peak, so that the skirt of a
// strong signal just outside the range does not count. The squared (BPSK) or fourth-power (QPSK)
// spectrum then has a line at 2 or 4 times that signal's offset, which gives its frequency
// precisely and confirms that it is PSK.
#pragma once

#include "modems/audio/fft.h"
#include "modems/psk31/downconverter.h"

#include <array>
#include <optional>

namespace tolmira::psk31 {

class AcquisitionSearch {
public:
    AcquisitionSearch();

    // What was gathered at the old frequency says nothing about a new one.
    void Forget();

    // Takes a baseband sample. When a new look finds a signal between lowHz and highHz from the
    // mixer, gives its offset from the mixer (Hz). power: 2 for BPSK, 4 for QPSK.
    std::optional<double> Push(Complex baseband, double lowHz, double highHz, int power);

private:
    static constexpr int kSize = 256;
    std::optional<double> Look(double lowHz, double highHz, int power);
    float& At(std::array<float, kSize>& spectrum, int k) { return spectrum[(k % kSize + kSize) % kSize]; }

    audio::Fft fft_{kSize};
    std::array<float, kSize> window_{};
    std::array<Complex, kSize> ring_{};
    std::array<Complex, kSize> lineWork_{};
    std::array<float, kSize> linePower_{};
    std::array<Complex, kSize> plainWork_{};
    std::array<float, kSize> plainPower_{};
    int pos_ = 0;
    int filled_ = 0;  // baseband samples since the last Forget, up to a whole window
    int looks_ = 0;   // windows averaged since then
    int sinceLook_ = 0;
};

}  // namespace tolmira::psk31
