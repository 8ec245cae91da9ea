// Hands out audio that does not come from a sound card (a WAV recording, the simulated band) at
// the pace a sound card would: 8000 samples for every second of a millisecond counter. A caller
// held up for long gets at most kMaxBurstMs worth at once and the pace goes on from there, as a
// sound card drops what nobody collected.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolmira::mmtty {

class SamplePacer {
public:
    static constexpr uint32_t kMaxBurstMs = 500;

    explicit SamplePacer(int rateHz) : rateHz_(rateHz) {}

    void Start(uint32_t nowMs);
    // How many samples are due by nowMs since the last call.
    size_t Due(uint32_t nowMs);

private:
    int rateHz_;
    uint32_t startMs_ = 0;
    uint64_t handedOut_ = 0;
};

}  // namespace tolmira::mmtty
