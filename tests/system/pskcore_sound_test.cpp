// Sound through the platform as a user has it: Faralon with the open engine on the default sound
// card, Wine's wave audio going through a private sound server (scripts/with-sound-server.sh) whose
// one output is also its input. What the test plays arrives in the ring; what Faralon transmits
// is what the test records.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "faralon_ids.h"
#include "host_protocol.h"
#include "open_engine_fixture.h"
#include "psk31_audio.h"
#include "wave_format.h"

namespace tolmira::testing {
namespace {

// Plays samples on the default card and returns once they have been played.
bool Play(std::vector<int16_t> samples) {
    WAVEFORMATEX format = pskcore::EngineWaveFormat();
    HWAVEOUT out = nullptr;
    if (waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) return false;
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(samples.data());
    header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(int16_t));
    bool played = waveOutPrepareHeader(out, &header, sizeof header) == MMSYSERR_NOERROR &&
                  waveOutWrite(out, &header, sizeof header) == MMSYSERR_NOERROR;
    const DWORD limitMs = static_cast<DWORD>(samples.size() / 8) + 5000;
    for (DWORD start = GetTickCount(); played && !(header.dwFlags & WHDR_DONE); Sleep(20)) {
        if (GetTickCount() - start > limitMs) played = false;
    }
    waveOutReset(out);
    waveOutUnprepareHeader(out, &header, sizeof header);
    waveOutClose(out);
    return played;
}

// Records the default card's input for a while, into half-second buffers queued all at once.
class Recorder {
public:
    static constexpr size_t kBufferSamples = 4000;

    explicit Recorder(size_t seconds) : headers_(seconds * 8000 / kBufferSamples), samples_(seconds * 8000) {
        WAVEFORMATEX format = pskcore::EngineWaveFormat();
        if (waveInOpen(&in_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            in_ = nullptr;
            return;
        }
        for (size_t i = 0; i < headers_.size(); ++i) {
            headers_[i].lpData = reinterpret_cast<LPSTR>(samples_.data() + i * kBufferSamples);
            headers_[i].dwBufferLength = kBufferSamples * sizeof(int16_t);
            waveInPrepareHeader(in_, &headers_[i], sizeof headers_[i]);
            waveInAddBuffer(in_, &headers_[i], sizeof headers_[i]);
        }
        waveInStart(in_);
    }
    ~Recorder() { Stop(); }
    bool Recording() const { return in_ != nullptr; }
    std::vector<int16_t> Stop() {
        if (!in_) return {};
        waveInReset(in_);
        std::vector<int16_t> heard;
        for (WAVEHDR& header : headers_) {
            const int16_t* data = reinterpret_cast<const int16_t*>(header.lpData);
            heard.insert(heard.end(), data, data + header.dwBytesRecorded / sizeof(int16_t));
            waveInUnprepareHeader(in_, &header, sizeof header);
        }
        waveInClose(in_);
        in_ = nullptr;
        return heard;
    }

private:
    HWAVEIN in_ = nullptr;
    std::vector<WAVEHDR> headers_;
    std::vector<int16_t> samples_;
};

class SoundServerTest : public OpenEngineFaralonTest {};

TEST_F(SoundServerTest, ARecordingPlayedIntoTheSoundServerArrivesInTheRing) {
    const std::string sent = "CQ CQ de DL1ABC pse k\r\n";
    StartWithEngine();
    ASSERT_TRUE(Play(Psk31Audio(sent, 1500, 10, 11))) << "the test could not play on the default card";
    const std::string received = Receive([&](const std::string& text) { return text.size() >= sent.size(); }, 5000);
    EXPECT_LE(EditDistance(sent, received), 2u) << received;
}

TEST_F(SoundServerTest, WhatFaralonTransmitsIsWhatTheSoundServerHears) {
    const std::string sent = "de DL1ABC tx test\r\n";
    StartWithEngine();
    Recorder recorder(20);
    ASSERT_TRUE(recorder.Recording());
    Post(host::kStartTx, 0);
    for (char c : sent) Post(host::kSendChar, static_cast<WPARAM>(static_cast<unsigned char>(c)));
    Post(host::kStopTx);
    // Back in receive once the last sample has been played.
    const HWND status = host::Control(panel_, psk::id::kStatusBar);
    ASSERT_TRUE(host::WaitUntil([&] { return host::WindowText(status) != "RX Mode"; }, kTimeoutMs));
    ASSERT_TRUE(host::WaitUntil([&] { return host::WindowText(status) == "RX Mode"; }, 20000));
    const std::vector<int16_t> heard = recorder.Stop();
    const std::string decoded = DecodePsk31(heard, 1500);
    // With the machine busy the sound server now and then plays a few milliseconds of silence
    // where Wine's audio thread came late; the character there may be lost.
    EXPECT_LE(DistanceWithin(sent, decoded), 2u) << decoded;
}

}  // namespace
}  // namespace tolmira::testing
