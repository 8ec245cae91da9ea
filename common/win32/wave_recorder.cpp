#include "common/win32/wave_recorder.h"

#include <utility>

#include "common/win32/wave_format.h"

namespace tolmira {

WaveRecorder::WaveRecorder(size_t buffers, size_t bufferSamples)
    : bufferSamples_(bufferSamples),
      event_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      headers_(buffers),
      memory_(buffers * bufferSamples) {}

WaveRecorder::~WaveRecorder() {
    Close();
}

MMRESULT WaveRecorder::Open(int card, HWND notify) {
    card_ = card;
    notify_ = notify;
    recorded_ = false;
    recovery_.Start(GetTickCount());
    return OpenCard();
}

MMRESULT WaveRecorder::OpenCard() {
    Close();
    WAVEFORMATEX format = MonoPcm16Format();
    const WaveNotify to = NotifyWindowOrEvent(notify_, event_);
    MMRESULT result = waveInOpen(&handle_, WaveDevice(card_), &format, to.target, 0, to.flags);
    if (result != MMSYSERR_NOERROR) {
        handle_ = nullptr;
        return result;
    }
    for (size_t i = 0; i < headers_.size() && result == MMSYSERR_NOERROR; ++i) {
        WAVEHDR& header = headers_[i];
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(memory_.data() + i * bufferSamples_);
        header.dwBufferLength = static_cast<DWORD>(bufferSamples_ * sizeof(int16_t));
        result = waveInPrepareHeader(handle_, &header, sizeof header);
        if (result == MMSYSERR_NOERROR) result = waveInAddBuffer(handle_, &header, sizeof header);
    }
    if (result == MMSYSERR_NOERROR) result = waveInStart(handle_);
    if (result != MMSYSERR_NOERROR) Close();
    next_ = 0;
    return result;
}

void WaveRecorder::Close() {
    if (!handle_) return;
    HWAVEIN handle = handle_;
    handle_ = nullptr;  // buffers that come back from here on are not taken or queued again
    waveInReset(handle);
    for (WAVEHDR& header : headers_) {
        if (header.dwFlags & WHDR_PREPARED) waveInUnprepareHeader(handle, &header, sizeof header);
        header = WAVEHDR{};
    }
    waveInClose(handle);
}

size_t WaveRecorder::TakeRecorded(const std::function<void(const int16_t*, size_t)>& take, bool& overflowed) {
    overflowed = false;
    if (!handle_) return 0;
    size_t taken = 0;
    while (taken < headers_.size() && (headers_[next_].dwFlags & WHDR_DONE)) {
        if (taken == 0) {
            overflowed = true;
            for (const WAVEHDR& header : headers_) overflowed = overflowed && (header.dwFlags & WHDR_DONE);
        }
        WAVEHDR& header = headers_[next_];
        take(reinterpret_cast<const int16_t*>(header.lpData), header.dwBytesRecorded / sizeof(int16_t));
        header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        header.dwBytesRecorded = 0;
        waveInAddBuffer(handle_, &header, sizeof header);
        next_ = (next_ + 1) % headers_.size();
        ++taken;
    }
    recorded_ = recorded_ || taken > 0;
    return taken;
}

InputRecovery::Step WaveRecorder::Watch(bool transmitting) {
    const InputRecovery::Step step =
        recovery_.Turn(GetTickCount(), std::exchange(recorded_, false) || transmitting);
    // Fails while the card is still away; the next try comes a second later.
    if (step == InputRecovery::Step::Reopen) OpenCard();
    return step;
}

}  // namespace tolmira
