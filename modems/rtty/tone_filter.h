// The filter matched to one bit of one tone: the input mixed down by the tone's frequency, passed
// through the channel filter and summed over the latest bit period (integrate and dump, evaluated
// at every sample). Its output's magnitude
// is the tone's envelope over that bit; its phase turns by 2 pi df T when the tone is df off.
#pragma once

#include <complex>
#include <vector>

#include "modems/rtty/channel_filter.h"

namespace tolmira::rtty {

class ToneFilter {
public:
    // Allocates the bit-long history; resets the sum and the channel filter (cutoff channelHz, 0 for
    // none).
    void Configure(double toneHz, int bitSamples, int rateHz, double channelHz = 0.0);
    // Moves the mixing frequency without clearing the history.
    void Retune(double toneHz);
    // Takes one input sample; returns the sum over the latest bitSamples samples.
    std::complex<double> Push(double x);

private:
    ChannelFilter channel_;
    std::vector<std::complex<double>> history_;
    size_t next_ = 0;
    std::complex<double> sum_;
    std::complex<double> oscillator_{1.0, 0.0};
    std::complex<double> step_{1.0, 0.0};
    int rateHz_ = 8000;
};

}  // namespace tolmira::rtty
