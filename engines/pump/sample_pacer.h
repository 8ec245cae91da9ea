// Hands out audio that does not come from a sound card (a WAV recording, the simulated band) at
// the pace a sound card would: rateHz samples for every second of a millisecond counter, or a
// multiple of that for a source read faster than real time. A caller held up for long gets at most
// maxBurstMs worth at once and the pace goes on from there, as a sound card drops what nobody
// collected, rather than racing to catch up after a debugger or a suspended machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolmira {

class SamplePacer {
public:
    SamplePacer(int rateHz, uint32_t maxBurstMs) : rateHz_(rateHz), maxBurstMs_(maxBurstMs) {}

    void Start(uint32_t nowMs);
    // How many samples are due by nowMs since the last call.
    size_t Due(uint32_t nowMs);

private:
    int rateHz_;
    uint32_t maxBurstMs_;
    uint32_t startMs_ = 0;
    uint64_t handedOut_ = 0;
};

}  // namespace tolmira
