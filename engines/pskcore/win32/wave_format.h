// The one format the engine records and plays: 8000 Hz, 16-bit, mono PCM. A card number of -1
// means the platform's default device.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>

namespace tolmira::pskcore {

inline WAVEFORMATEX EngineWaveFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 8000;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 16000;
    return format;
}

inline UINT WaveDevice(int32_t card) {
    return card < 0 ? WAVE_MAPPER : static_cast<UINT>(card);
}

}  // namespace tolmira::pskcore
