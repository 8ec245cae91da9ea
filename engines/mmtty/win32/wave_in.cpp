#include "wave_in.h"

namespace tolmira::mmtty {

WAVEFORMATEX MonoPcm16Format() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kAudioRateHz;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kAudioRateHz * 2;
    return format;
}

WaveIn::~WaveIn() {
    Close();
}

bool WaveIn::Open(int device, HWND notify) {
    Close();
    WAVEFORMATEX format = MonoPcm16Format();
    UINT id = device < 0 ? WAVE_MAPPER : static_cast<UINT>(device);
    MMRESULT result = waveInOpen(&device_, id, &format, reinterpret_cast<DWORD_PTR>(notify), 0, CALLBACK_WINDOW);
    if (result != MMSYSERR_NOERROR) {
        device_ = nullptr;
        char text[MAXERRORLENGTH] = {};
        waveInGetErrorTextA(result, text, sizeof text);
        problem_ = std::string("sound input: ") + text;
        return false;
    }
    for (Block& block : blocks_) {
        block.header = {};
        block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
        block.header.dwBufferLength = sizeof block.samples;
        waveInPrepareHeader(device_, &block.header, sizeof block.header);
        waveInAddBuffer(device_, &block.header, sizeof block.header);
    }
    waveInStart(device_);
    problem_.clear();
    return true;
}

void WaveIn::Close() {
    if (!device_) return;
    HWAVEIN device = device_;
    device_ = nullptr;  // blocks that come back from here on are not queued again
    waveInReset(device);
    for (Block& block : blocks_) waveInUnprepareHeader(device, &block.header, sizeof block.header);
    waveInClose(device);
}

void WaveIn::TakeBlock(LPARAM header, std::vector<int16_t>& samples) {
    auto* done = reinterpret_cast<WAVEHDR*>(header);
    if (!device_) return;
    bool ours = false;
    for (Block& block : blocks_) ours = ours || done == &block.header;
    if (!ours) return;
    const auto* data = reinterpret_cast<const int16_t*>(done->lpData);
    samples.insert(samples.end(), data, data + done->dwBytesRecorded / sizeof(int16_t));
    done->dwBytesRecorded = 0;
    waveInAddBuffer(device_, done, sizeof *done);
}

}  // namespace tolmira::mmtty
