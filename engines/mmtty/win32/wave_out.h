// Playing to a sound card at 8000 samples per second, 16-bit mono, in blocks of 100 ms. A block
// that has been played comes back to the window given as MM_WOM_DONE; Refill then asks the
// source for the next samples. Playing() tells when the last sample has left the card, the
// moment the transmitter may be released.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "wave_in.h"

namespace tolmira::mmtty {

class WaveOut {
public:
    // Fills up to count samples; returns how many (0: nothing more to play).
    using Source = std::function<size_t(int16_t* out, size_t count)>;

    WaveOut() = default;
    ~WaveOut();
    WaveOut(const WaveOut&) = delete;
    WaveOut& operator=(const WaveOut&) = delete;

    bool Open(int device, HWND notify);
    void Close();
    bool IsOpen() const { return device_ != nullptr; }
    const std::string& Problem() const { return problem_; }

    // Queues every free block the source can fill. For MM_WOM_DONE and to begin playing.
    void Refill(const Source& source);
    // Stops at once; the blocks come back unplayed.
    void Stop();
    bool Playing() const;

private:
    struct Block {
        WAVEHDR header{};
        std::array<int16_t, kBlockSamples> samples{};
    };
    HWAVEOUT device_ = nullptr;
    std::array<Block, 6> blocks_{};
    std::string problem_;
};

}  // namespace tolmira::mmtty
