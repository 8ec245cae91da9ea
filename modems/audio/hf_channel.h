// The HF path between two stations, as the benches, the tests and the simulated bands apply it:
// the Watterson two-path fading model of ITU-R F.1487 with its named presets, and what else a real
// path and a real station bring: sound-card clocks apart, static crashes, a steady carrier beside
// the signal, an overdriven input. Every random draw comes from the seed given, so each figure
// can be reproduced.
//
// The presets (two paths of equal mean power, each a complex Gaussian tap with a Gaussian Doppler
// spectrum; "spread" is two standard deviations of that spectrum, "delay" the second path's lag):
// CCIR Rec. 520's good / moderate / poor / flutter, and ITU-R F.1487 Table 1's low-, mid- and
// high-latitude quiet / moderate / disturbed sets with its mid-latitude near-vertical (NVIS) one.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "modems/audio/gaussian.h"

namespace tolmira::audio {

struct PathProfile {
    std::string_view name;
    double spreadHz;  // two standard deviations of each tap's Doppler spectrum
    double delayMs;   // of the second path behind the first
};

std::span<const PathProfile> PathProfiles();
// nullptr when no preset has that name.
const PathProfile* FindPathProfile(std::string_view name);

// A complex Gaussian tap of unit mean power whose Doppler spectrum is Gaussian with the given
// standard deviation, one value per audio sample: white complex noise at a low rate through a
// Gaussian filter, interpolated up (the tap changes slowly against both rates).
class DopplerTap {
public:
    DopplerTap(int rateHz, double sigmaHz, uint64_t seed);
    std::complex<double> Next();

private:
    std::complex<double> Shaped();

    Gaussian gauss_;
    double step_;                              // low-rate samples per audio sample
    std::vector<double> filter_;               // unit energy
    std::vector<std::complex<double>> white_;  // ring of the filter's length, held twice
    size_t head_ = 0;
    std::complex<double> previous_, next_;
    double position_ = 0.0;                    // between previous_ (0) and next_ (1)
};

// Streams a real passband signal through the two paths, keeping its mean power. It works on the
// signal's analytic form, so the output lags the input by kLagSamples.
class WattersonChannel {
public:
    static constexpr int kLagSamples = 128;

    WattersonChannel(int rateHz, const PathProfile& path, uint64_t seed);
    void Process(float* samples, size_t count);  // in place, blocks of any size

private:
    std::vector<double> hilbert_;   // odd taps only; the even ones are zero
    std::vector<double> input_;     // ring of the Hilbert transformer's span, held twice
    std::vector<std::complex<double>> analytic_;  // ring long enough for the second path's delay
    size_t inputHead_ = 0, analyticHead_ = 0;
    size_t delaySamples_;
    DopplerTap first_, second_;
};

// The whole signal through the path, aligned with the input (the transformer's lag removed).
std::vector<float> ThroughPath(const std::vector<float>& in, int rateHz, const PathProfile& path, uint64_t seed);

// As heard by a receiver whose sound-card clock is ppm slower than the sender's (negative: faster):
// every tone and the keying rate scale by 1 + ppm / 10^6.
std::vector<float> ShiftClock(const std::vector<float>& in, double ppm);

// Static crashes at random times, perMinute on average: short bursts of broadband noise that
// decay within about 10 ms, each starting at burstPower (mean square).
void AddStatic(std::vector<float>& samples, int rateHz, double burstPower, double perMinute, uint64_t seed);

// A steady carrier of the given mean power.
void AddCarrier(std::vector<float>& samples, int rateHz, double hz, double power);

// An overdriven input: every sample beyond +-level is held at it.
void Clip(std::vector<float>& samples, double level);

}  // namespace tolmira::audio
