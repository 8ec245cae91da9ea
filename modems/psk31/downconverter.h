// The receiver's front end: the band mixed down at the receive frequency and low-pass filtered to
// a 500 Hz baseband, 16 samples a symbol, where everything after it works.
#pragma once

#include "modems/audio/oscillator.h"
#include "modems/psk31/psk31_modem.h"
#include "modems/psk31/psk31_symbols.h"

#include <array>
#include <complex>
#include <cstdint>

namespace tolmira::psk31 {

using Complex = std::complex<float>;

inline constexpr int kDecimation = 16;
inline constexpr double kBasebandRateHz = static_cast<double>(kSampleRateHz) / kDecimation;
inline constexpr int kBasebandPerSymbol = kSamplesPerSymbol / kDecimation;

class Downconverter {
public:
    Downconverter();

    // Moves the mixer; the phase runs on, so the baseband stays continuous.
    void Tune(double hz);
    double Hz() const { return hz_; }

    // Mixes one 16-bit sample down; true when it completes a baseband sample, written to baseband
    // (a carrier of amplitude a at the mixer's frequency gives a/2 there).
    bool Push(int16_t sample, Complex& baseband);

private:
    static constexpr int kTaps = 128;
    double hz_ = 0.0;
    audio::Oscillator mixer_;
    std::array<float, kTaps> taps_{};
    // Each sample stored twice so that a window is always contiguous.
    std::array<Complex, 2 * kTaps> ring_{};
    int pos_ = 0;
    int count_ = 0;
};

}  // namespace tolmira::psk31
