#include "wave_input.h"

#include "wave_format.h"

namespace tolmira::pskcore {

WaveInput::WaveInput() : event_(CreateEventA(nullptr, FALSE, FALSE, nullptr)), memory_(kBuffers * kBufferSamples) {}

WaveInput::~WaveInput() {
    Close();
    if (event_) CloseHandle(event_);
}

MMRESULT WaveInput::Open(int32_t card) {
    Close();
    WAVEFORMATEX format = EngineWaveFormat();
    MMRESULT result = waveInOpen(&handle_, WaveDevice(card), &format, reinterpret_cast<DWORD_PTR>(event_), 0,
                                 CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        handle_ = nullptr;
        return result;
    }
    for (size_t i = 0; i < kBuffers && result == MMSYSERR_NOERROR; ++i) {
        WAVEHDR& header = headers_[i];
        header = WAVEHDR{};
        header.lpData = reinterpret_cast<LPSTR>(memory_.data() + i * kBufferSamples);
        header.dwBufferLength = kBufferSamples * sizeof(int16_t);
        result = waveInPrepareHeader(handle_, &header, sizeof header);
        if (result == MMSYSERR_NOERROR) result = waveInAddBuffer(handle_, &header, sizeof header);
    }
    if (result == MMSYSERR_NOERROR) result = waveInStart(handle_);
    if (result != MMSYSERR_NOERROR) Close();
    next_ = 0;
    return result;
}

void WaveInput::Close() {
    if (!handle_) return;
    waveInReset(handle_);
    for (WAVEHDR& header : headers_) {
        if (header.dwFlags & WHDR_PREPARED) waveInUnprepareHeader(handle_, &header, sizeof header);
        header = WAVEHDR{};
    }
    waveInClose(handle_);
    handle_ = nullptr;
}

size_t WaveInput::TakeRecorded(const std::function<void(const int16_t*, size_t)>& take, bool& overflowed) {
    overflowed = false;
    if (!handle_) return 0;
    size_t taken = 0;
    while (taken < kBuffers && (headers_[next_].dwFlags & WHDR_DONE)) {
        if (taken == 0) {
            overflowed = true;
            for (const WAVEHDR& header : headers_) overflowed = overflowed && (header.dwFlags & WHDR_DONE);
        }
        WAVEHDR& header = headers_[next_];
        take(reinterpret_cast<const int16_t*>(header.lpData), header.dwBytesRecorded / sizeof(int16_t));
        header.dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
        header.dwBytesRecorded = 0;
        waveInAddBuffer(handle_, &header, sizeof header);
        next_ = (next_ + 1) % kBuffers;
        ++taken;
    }
    return taken;
}

}  // namespace tolmira::pskcore
