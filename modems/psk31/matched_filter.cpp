#include "modems/psk31/matched_filter.h"

namespace tolmira::psk31 {

MatchedFilter::MatchedFilter() {
    // The transmitted pulse itself, sampled at the baseband rate, with unit sum.
    double sum = 0.0;
    for (int i = 0; i < kTaps; ++i) {
        taps_[i] = static_cast<float>(audio::RaisedCosine((i + 0.5) / kTaps));
        sum += taps_[i];
    }
    for (float& t : taps_) t = static_cast<float>(t / sum);
}

Complex MatchedFilter::Push(Complex baseband) {
    ring_[pos_] = ring_[pos_ + kTaps] = baseband;
    pos_ = (pos_ + 1) % kTaps;
    Complex y{0.0f, 0.0f};
    for (int i = 0; i < kTaps; ++i) y += taps_[i] * ring_[pos_ + i];
    return y;
}

}  // namespace tolmira::psk31
