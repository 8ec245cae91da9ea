#include "engines/pump/sample_pacer.h"

namespace tolmira {

void SamplePacer::Start(uint32_t nowMs) {
    startMs_ = nowMs;
    handedOut_ = 0;
}

size_t SamplePacer::Due(uint32_t nowMs) {
    // Unsigned difference: right across the wrap of the millisecond counter.
    uint64_t elapsedMs = static_cast<uint32_t>(nowMs - startMs_);
    uint64_t due = elapsedMs * rateHz_ / 1000 - handedOut_;
    const uint64_t maxBurst = static_cast<uint64_t>(maxBurstMs_) * rateHz_ / 1000;
    if (due > maxBurst) {
        Start(nowMs);
        return static_cast<size_t>(maxBurst);
    }
    handedOut_ += due;
    // Whole seconds are done with: keeps the counters small over a long run.
    while (handedOut_ >= static_cast<uint64_t>(rateHz_)) {
        handedOut_ -= rateHz_;
        startMs_ += 1000;
    }
    return static_cast<size_t>(due);
}

}  // namespace tolmira
