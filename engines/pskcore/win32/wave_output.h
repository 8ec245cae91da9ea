// Plays the transmitter's audio on a sound card through the platform's wave output routines:
// a few buffers queued ahead, each signalling an event when played, so the worker thread refills
// them as they come back and knows when the last sample has left the card.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tolmira::pskcore {

class WaveOutput {
public:
    static constexpr size_t kBuffers = 4;
    static constexpr size_t kBufferSamples = 1024;  // 128 ms

    WaveOutput();
    ~WaveOutput();
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;

    // Returns the platform's result (0: open).
    MMRESULT Open(int32_t card);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    HANDLE Event() const { return event_; }

    // Fills every free buffer through fill (which returns how many samples it wrote, fewer than
    // asked at the end) and queues it. Returns false once fill has come up short.
    bool Refill(const std::function<size_t(int16_t*, size_t)>& fill);
    // Whether nothing queued is left to play.
    bool AllPlayed() const;
    // Drops what is queued at once.
    void Cut();

private:
    HWAVEOUT handle_ = nullptr;
    HANDLE event_ = nullptr;
    std::array<WAVEHDR, kBuffers> headers_{};
    std::array<bool, kBuffers> queued_{};
    std::vector<int16_t> memory_;
    size_t next_ = 0;
};

}  // namespace tolmira::pskcore
