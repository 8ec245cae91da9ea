// Hands out audio that does not come from a sound card (a WAV recording, a simulated band) at the
// pace a sound card would: rateHz samples for every second of a millisecond counter. A caller held
// up for more than holdUpMs gets keptSamples at once and the pace goes on from there, as a sound
// card drops what nobody collected, instead of racing to catch up.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolmira {

class SamplePacer {
public:
    SamplePacer(int rateHz, uint32_t holdUpMs, size_t keptSamples)
        : rateHz_(rateHz), holdUpMs_(holdUpMs), keptSamples_(keptSamples) {}

    void Start(uint32_t nowMs);
    // How many samples are due by nowMs since the last call.
    size_t Due(uint32_t nowMs);

private:
    int rateHz_;
    uint32_t holdUpMs_;
    size_t keptSamples_;
    uint32_t startMs_ = 0;
    uint64_t handedOut_ = 0;
};

}  // namespace tolmira
