// Plays on a sound card through the platform's wave output routines: a few buffers queued ahead.
// Each played buffer is announced either through the player's own event (for a thread that waits
// on it) or as MM_WOM_DONE to a window; Refill then queues the next samples, and AllPlayed tells
// when the last sample has left the card, the moment a transmitter may be released. Stalled tells
// when an open card has stopped taking audio (gone or frozen), so that no transmitter waits for a
// playout that never comes.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "common/sound_watch.h"
#include "common/win32/kernel_handle.h"

namespace tolmira {

class WavePlayer {
public:
    WavePlayer(size_t buffers, size_t bufferSamples);
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Opens the card (-1: the default); returns the platform's result (0: open). Without a window
    // the played buffers signal Event().
    MMRESULT Open(int card, HWND notify = nullptr);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    HANDLE Event() const { return event_; }

    // Fills every free buffer, in the order they come back from the card, through fill (which
    // returns how many samples it wrote, fewer than asked when it has no more for now) and queues
    // it. Returns false once fill has come up short.
    bool Refill(const std::function<size_t(int16_t*, size_t)>& fill);
    // Whether nothing queued is left to play; so also while closed.
    bool AllPlayed() const;
    // Drops what is queued at once.
    void Cut();
    // Whether the card, while open, has handed back no played buffer for kOutputStallMs (counted
    // from its opening).
    bool Stalled();

private:
    // How many queued buffers have been played since the last call.
    size_t TakePlayed();

    const size_t bufferSamples_;
    HWAVEOUT handle_ = nullptr;
    KernelHandle event_;
    std::vector<WAVEHDR> headers_;
    std::vector<bool> queued_;
    std::vector<bool> counted_;  // played and already counted by TakePlayed
    std::vector<int16_t> memory_;
    size_t next_ = 0;
    size_t played_ = 0;  // counted, not yet taken
    SoundWatch taking_{kOutputStallMs};
};

}  // namespace tolmira
