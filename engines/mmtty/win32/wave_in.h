// Recording from a sound card at 8000 samples per second, 16-bit mono, in blocks of 100 ms.
// Finished blocks come to the window given as MM_WIM_DATA messages, so the audio is handled on
// the window's own thread like every other event; TakeBlock hands the samples over and queues
// the block again.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolmira::mmtty {

inline constexpr int kAudioRateHz = 8000;
inline constexpr size_t kBlockSamples = 800;  // 100 ms

class WaveIn {
public:
    WaveIn() = default;
    ~WaveIn();
    WaveIn(const WaveIn&) = delete;
    WaveIn& operator=(const WaveIn&) = delete;

    // device -1: the system's choice. False with Problem() set when it cannot be opened.
    bool Open(int device, HWND notify);
    void Close();
    bool IsOpen() const { return device_ != nullptr; }
    const std::string& Problem() const { return problem_; }

    // For MM_WIM_DATA: appends the block's samples to samples and queues the block again.
    void TakeBlock(LPARAM header, std::vector<int16_t>& samples);

private:
    struct Block {
        WAVEHDR header{};
        std::array<int16_t, kBlockSamples> samples{};
    };
    HWAVEIN device_ = nullptr;
    std::array<Block, 8> blocks_{};
    std::string problem_;
};

// The one format both directions use.
WAVEFORMATEX MonoPcm16Format();

}  // namespace tolmira::mmtty
