// Records from a sound card through the platform's wave input routines into a ring of buffers
// that signal an event as each fills. The worker thread waits on the event and takes the full
// buffers in order; each goes back to the card at once.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tolmira::pskcore {

class WaveInput {
public:
    static constexpr size_t kBuffers = 8;
    static constexpr size_t kBufferSamples = 512;  // 64 ms

    WaveInput();
    ~WaveInput();
    WaveInput(const WaveInput&) = delete;
    WaveInput& operator=(const WaveInput&) = delete;

    // Opens the card and starts recording; returns the platform's result (0: recording).
    MMRESULT Open(int32_t card);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // Signalled whenever a buffer has filled.
    HANDLE Event() const { return event_; }

    // Hands each full buffer to take, oldest first, and gives it back to the card. Returns how
    // many it handed; overflowed tells whether every buffer was full (audio may have been lost).
    size_t TakeRecorded(const std::function<void(const int16_t*, size_t)>& take, bool& overflowed);

private:
    HWAVEIN handle_ = nullptr;
    HANDLE event_ = nullptr;
    std::array<WAVEHDR, kBuffers> headers_{};
    std::vector<int16_t> memory_;
    size_t next_ = 0;
};

}  // namespace tolmira::pskcore
