// Records from a sound card through the platform's wave input routines into a ring of buffers.
// Each full buffer is announced either through the recorder's own event (for a thread that waits
// on it) or as MM_WIM_DATA to a window; either way TakeRecorded takes the full buffers in order
// and gives each back to the card at once. Watch judges the card on each turn of the audio loop: one
// that stopped recording is reopened every second until it records again (common/sound_watch.h).
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "common/sound_watch.h"
#include "common/win32/kernel_handle.h"

namespace tolmira {

class WaveRecorder {
public:
    WaveRecorder(size_t buffers, size_t bufferSamples);
    ~WaveRecorder();
    WaveRecorder(const WaveRecorder&) = delete;
    WaveRecorder& operator=(const WaveRecorder&) = delete;

    // Opens the card (-1: the default) and starts recording; returns the platform's result (0:
    // recording). Without a window the full buffers signal Event(). The card is watched from here
    // on, also when it could not be opened.
    MMRESULT Open(int card, HWND notify = nullptr);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    HANDLE Event() const { return event_; }

    // Hands each full buffer to take, oldest first, and gives it back to the card. Returns how
    // many it handed; overflowed tells whether every buffer was full (audio may have been lost).
    size_t TakeRecorded(const std::function<void(const int16_t*, size_t)>& take, bool& overflowed);
    // One turn of the audio loop: whether the card recorded since the last turn (transmitting
    // counts as recorded: some cards record in long bursts then, and a reopen must not hold up the
    // transmitter's audio). Reopens the card when due and says what to report.
    InputRecovery::Step Watch(bool transmitting);

private:
    MMRESULT OpenCard();

    const size_t bufferSamples_;
    HWAVEIN handle_ = nullptr;
    KernelHandle event_;
    std::vector<WAVEHDR> headers_;
    std::vector<int16_t> memory_;
    size_t next_ = 0;
    int card_ = -1;
    HWND notify_ = nullptr;
    bool recorded_ = false;  // since the last Watch
    InputRecovery recovery_;
};

}  // namespace tolmira
