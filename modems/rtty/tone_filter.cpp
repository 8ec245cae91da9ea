#include "modems/rtty/tone_filter.h"

#include <cmath>
#include <numbers>

namespace tolmira::rtty {

void ToneFilter::Configure(double toneHz, int bitSamples, int rateHz, double channelHz) {
    channel_.Configure(channelHz, rateHz);
    rateHz_ = rateHz;
    history_.assign(static_cast<size_t>(bitSamples), {});
    next_ = 0;
    sum_ = {};
    oscillator_ = {1.0, 0.0};
    Retune(toneHz);
}

void ToneFilter::Retune(double toneHz) {
    step_ = std::polar(1.0, -2.0 * std::numbers::pi * toneHz / rateHz_);
}

std::complex<double> ToneFilter::Push(double x) {
    const std::complex<double> mixed = channel_.Push(x * oscillator_);
    oscillator_ *= step_;
    sum_ += mixed - history_[next_];
    history_[next_] = mixed;
    if (++next_ == history_.size()) {
        next_ = 0;
        // Once a bit period: keep the oscillator on the unit circle and the running sum free of
        // accumulated rounding.
        oscillator_ /= std::abs(oscillator_);
        sum_ = {};
        for (const auto& v : history_) sum_ += v;
    }
    return sum_;
}

}  // namespace tolmira::rtty
