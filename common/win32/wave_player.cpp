#include "common/win32/wave_player.h"

#include <utility>

#include "common/win32/wave_format.h"

namespace tolmira {

WavePlayer::WavePlayer(size_t buffers, size_t bufferSamples)
    : bufferSamples_(bufferSamples),
      event_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      headers_(buffers),
      queued_(buffers, false),
      counted_(buffers, false),
      memory_(buffers * bufferSamples) {}

WavePlayer::~WavePlayer() {
    Close();
}

MMRESULT WavePlayer::Open(int card, HWND notify) {
    Close();
    WAVEFORMATEX format = MonoPcm16Format();
    const WaveNotify to = NotifyWindowOrEvent(notify, event_);
    MMRESULT result = waveOutOpen(&handle_, WaveDevice(card), &format, to.target, 0, to.flags);
    if (result != MMSYSERR_NOERROR) {
        handle_ = nullptr;
        return result;
    }
    for (size_t i = 0; i < headers_.size(); ++i) {
        headers_[i] = WAVEHDR{};
        headers_[i].lpData = reinterpret_cast<LPSTR>(memory_.data() + i * bufferSamples_);
        queued_[i] = false;
    }
    next_ = 0;
    taking_.Heard(GetTickCount());
    return result;
}

void WavePlayer::Close() {
    if (!handle_) return;
    HWAVEOUT handle = handle_;
    handle_ = nullptr;
    waveOutReset(handle);
    for (WAVEHDR& header : headers_) {
        if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(handle, &header, sizeof header);
        header = WAVEHDR{};
    }
    queued_.assign(queued_.size(), false);
    waveOutClose(handle);
}

bool WavePlayer::Refill(const std::function<size_t(int16_t*, size_t)>& fill) {
    if (!handle_) return false;
    for (size_t n = 0; n < headers_.size(); ++n) {
        WAVEHDR& header = headers_[next_];
        if (queued_[next_] && !(header.dwFlags & WHDR_DONE)) return true;
        if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(handle_, &header, sizeof header);
        if (queued_[next_] && !counted_[next_]) ++played_;
        queued_[next_] = false;
        counted_[next_] = false;
        const size_t samples = fill(reinterpret_cast<int16_t*>(header.lpData), bufferSamples_);
        if (samples > 0) {
            header.dwBufferLength = static_cast<DWORD>(samples * sizeof(int16_t));
            header.dwFlags = 0;
            if (waveOutPrepareHeader(handle_, &header, sizeof header) == MMSYSERR_NOERROR &&
                waveOutWrite(handle_, &header, sizeof header) == MMSYSERR_NOERROR) {
                queued_[next_] = true;
            }
        }
        next_ = (next_ + 1) % headers_.size();
        if (samples < bufferSamples_) return false;
    }
    return true;
}

bool WavePlayer::AllPlayed() const {
    for (size_t i = 0; i < headers_.size(); ++i) {
        if (queued_[i] && !(headers_[i].dwFlags & WHDR_DONE)) return false;
    }
    return true;
}

size_t WavePlayer::TakePlayed() {
    for (size_t i = 0; i < headers_.size(); ++i) {
        if (!queued_[i] || !(headers_[i].dwFlags & WHDR_DONE) || counted_[i]) continue;
        counted_[i] = true;
        ++played_;
    }
    return std::exchange(played_, 0);
}

bool WavePlayer::Stalled() {
    if (!handle_) return false;
    // Read after the opening's time, never before it: the watch's difference is unsigned.
    const uint32_t now = GetTickCount();
    if (TakePlayed() > 0) taking_.Heard(now);
    return taking_.Overdue(now);
}

void WavePlayer::Cut() {
    if (handle_) waveOutReset(handle_);
}

}  // namespace tolmira
