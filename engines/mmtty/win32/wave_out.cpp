#include "wave_out.h"

namespace tolmira::mmtty {

WaveOut::~WaveOut() {
    Close();
}

bool WaveOut::Open(int device, HWND notify) {
    Close();
    WAVEFORMATEX format = MonoPcm16Format();
    UINT id = device < 0 ? WAVE_MAPPER : static_cast<UINT>(device);
    MMRESULT result = waveOutOpen(&device_, id, &format, reinterpret_cast<DWORD_PTR>(notify), 0, CALLBACK_WINDOW);
    if (result != MMSYSERR_NOERROR) {
        device_ = nullptr;
        char text[MAXERRORLENGTH] = {};
        waveOutGetErrorTextA(result, text, sizeof text);
        problem_ = std::string("sound output: ") + text;
        return false;
    }
    for (Block& block : blocks_) {
        block.header = {};
        block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
        block.header.dwBufferLength = sizeof block.samples;
        waveOutPrepareHeader(device_, &block.header, sizeof block.header);
        block.header.dwFlags |= WHDR_DONE;  // free until first written
    }
    problem_.clear();
    return true;
}

void WaveOut::Close() {
    if (!device_) return;
    HWAVEOUT device = device_;
    device_ = nullptr;
    waveOutReset(device);
    for (Block& block : blocks_) waveOutUnprepareHeader(device, &block.header, sizeof block.header);
    waveOutClose(device);
}

void WaveOut::Refill(const Source& source) {
    if (!device_) return;
    for (Block& block : blocks_) {
        if (!(block.header.dwFlags & WHDR_DONE)) continue;
        size_t count = source(block.samples.data(), block.samples.size());
        if (count == 0) return;
        block.header.dwBufferLength = static_cast<DWORD>(count * sizeof(int16_t));
        block.header.dwFlags &= ~WHDR_DONE;
        if (waveOutWrite(device_, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
            block.header.dwFlags |= WHDR_DONE;
            return;
        }
    }
}

void WaveOut::Stop() {
    if (device_) waveOutReset(device_);
}

bool WaveOut::Playing() const {
    if (!device_) return false;
    for (const Block& block : blocks_) {
        if (!(block.header.dwFlags & WHDR_DONE)) return true;
    }
    return false;
}

}  // namespace tolmira::mmtty
