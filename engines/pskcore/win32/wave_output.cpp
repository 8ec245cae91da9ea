#include "wave_output.h"

#include "wave_format.h"

namespace tolmira::pskcore {

WaveOutput::WaveOutput() : event_(CreateEventA(nullptr, FALSE, FALSE, nullptr)), memory_(kBuffers * kBufferSamples) {}

WaveOutput::~WaveOutput() {
    Close();
    if (event_) CloseHandle(event_);
}

MMRESULT WaveOutput::Open(int32_t card) {
    Close();
    WAVEFORMATEX format = EngineWaveFormat();
    MMRESULT result = waveOutOpen(&handle_, WaveDevice(card), &format, reinterpret_cast<DWORD_PTR>(event_), 0,
                                  CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        handle_ = nullptr;
        return result;
    }
    for (size_t i = 0; i < kBuffers; ++i) {
        headers_[i] = WAVEHDR{};
        headers_[i].lpData = reinterpret_cast<LPSTR>(memory_.data() + i * kBufferSamples);
        headers_[i].dwBufferLength = kBufferSamples * sizeof(int16_t);
        queued_[i] = false;
    }
    next_ = 0;
    return result;
}

void WaveOutput::Close() {
    if (!handle_) return;
    waveOutReset(handle_);
    for (WAVEHDR& header : headers_) {
        if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(handle_, &header, sizeof header);
        header = WAVEHDR{};
    }
    queued_.fill(false);
    waveOutClose(handle_);
    handle_ = nullptr;
}

bool WaveOutput::Refill(const std::function<size_t(int16_t*, size_t)>& fill) {
    if (!handle_) return false;
    // Buffers go back to the card in the order they come back from it.
    for (size_t n = 0; n < kBuffers; ++n) {
        WAVEHDR& header = headers_[next_];
        if (queued_[next_] && !(header.dwFlags & WHDR_DONE)) return true;
        if (header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(handle_, &header, sizeof header);
        queued_[next_] = false;
        const size_t samples = fill(reinterpret_cast<int16_t*>(header.lpData), kBufferSamples);
        if (samples > 0) {
            header.dwBufferLength = static_cast<DWORD>(samples * sizeof(int16_t));
            header.dwFlags = 0;
            if (waveOutPrepareHeader(handle_, &header, sizeof header) == MMSYSERR_NOERROR &&
                waveOutWrite(handle_, &header, sizeof header) == MMSYSERR_NOERROR) {
                queued_[next_] = true;
            }
        }
        next_ = (next_ + 1) % kBuffers;
        if (samples < kBufferSamples) return false;
    }
    return true;
}

bool WaveOutput::AllPlayed() const {
    for (size_t i = 0; i < kBuffers; ++i) {
        if (queued_[i] && !(headers_[i].dwFlags & WHDR_DONE)) return false;
    }
    return true;
}

void WaveOutput::Cut() {
    if (handle_) waveOutReset(handle_);
}

}  // namespace tolmira::pskcore
