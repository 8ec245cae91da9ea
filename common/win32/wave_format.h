// The one format the open engines record and play: 8000 Hz, 16-bit, mono PCM. A card number of -1
// means the platform's default device. A device reports each finished buffer to a window when one
// is given, otherwise by signalling an event.
#pragma once

#include <windows.h>
#include <mmsystem.h>

namespace tolmira {

inline constexpr int kWaveRateHz = 8000;

inline WAVEFORMATEX MonoPcm16Format() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kWaveRateHz;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kWaveRateHz * 2;
    return format;
}

inline UINT WaveDevice(int card) {
    return card < 0 ? WAVE_MAPPER : static_cast<UINT>(card);
}

struct WaveNotify {
    DWORD_PTR target;
    DWORD flags;  // for waveInOpen / waveOutOpen
};

inline WaveNotify NotifyWindowOrEvent(HWND window, HANDLE event) {
    if (window) return {reinterpret_cast<DWORD_PTR>(window), CALLBACK_WINDOW};
    return {reinterpret_cast<DWORD_PTR>(event), CALLBACK_EVENT};
}

}  // namespace tolmira
