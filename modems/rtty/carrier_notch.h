// Takes a strong steady carrier near the tones out of the input before anything else sees it. A
// carrier 20 dB over the signal even 100 Hz from a tone reaches a tone filter at the signal's own
// level, and one that stands still looks like a tone held for ever. Every quarter second the band
// around the tones is searched (a windowed FFT) for a line that stands far above the band's noise
// and above the signal's own tones; once one is found, a narrow notch follows it: the carrier's
// complex amplitude is measured by mixing it down and averaging over a few hundred milliseconds,
// and subtracted, while its phase's drift keeps the notch on its frequency. Nothing within a bit
// rate or so of either tone is ever notched.
#pragma once

#include <complex>
#include <vector>

#include "modems/audio/fft.h"
#include "modems/audio/oscillator.h"

namespace tolmira::rtty {

class CarrierNotch {
public:
    CarrierNotch();
    // Clears everything found. baud sets how near the tones a carrier may lie.
    void Configure(double baud, int rateHz);
    // The tones as tuned now.
    void SetTones(double markHz, double spaceHz);
    // Takes one input sample; returns it without the carrier.
    double Push(double x);
    bool Active() const { return active_; }
    double CarrierHz() const { return oscillator_.Hz(); }

private:
    void Search();

    static constexpr size_t kBlock = 2048;
    audio::Fft fft_{kBlock};
    std::vector<double> block_;
    std::vector<std::complex<float>> spectrum_;
    std::vector<double> power_, sorted_;
    size_t fill_ = 0;
    int rateHz_ = 8000;
    double guardHz_ = 35.0;
    double lowHz_ = 2125.0, highHz_ = 2295.0;

    bool active_ = false;
    int misses_ = 0;           // searches in a row that did not find the carrier again
    double foundHz_ = 0.0;     // where the latest search placed it
    audio::Oscillator oscillator_;
    std::complex<double> amplitude_;  // the carrier's, as mixed down (half its peak)
    std::complex<double> lastAmplitude_;
    int sinceTurn_ = 0;
};

}  // namespace tolmira::rtty
