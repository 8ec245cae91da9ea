#include "band_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "rtty_modem.h"
#include "test_channel.h"

namespace tolmira::testing {

void RequireSoundServer() {
    const char* server = std::getenv("PULSE_SERVER");
    ASSERT_TRUE(server && *server) << "no private sound server: run the Wine tests through "
                                      "scripts/with-sound-server.sh (make test-wine does)";
}

BandRecorder::BandRecorder() : samples_(static_cast<size_t>(kMaxSeconds) * rtty::kSampleRateHz) {}

BandRecorder::~BandRecorder() {
    Stop();
}

bool BandRecorder::Start() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = rtty::kSampleRateHz;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = rtty::kSampleRateHz * 2;
    if (waveInOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return false;
    }
    header_ = {};
    header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
    header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(int16_t));
    waveInPrepareHeader(device_, &header_, sizeof header_);
    waveInAddBuffer(device_, &header_, sizeof header_);
    waveInStart(device_);
    return true;
}

std::vector<int16_t> BandRecorder::Stop() {
    if (!device_) return {};
    waveInReset(device_);
    waveInUnprepareHeader(device_, &header_, sizeof header_);
    waveInClose(device_);
    device_ = nullptr;
    return {samples_.begin(), samples_.begin() + header_.dwBytesRecorded / sizeof(int16_t)};
}

std::vector<int16_t> RttyAudio(const std::string& text, double snrDb, uint64_t seed) {
    rtty::Transmitter transmitter;
    transmitter.Queue(text);
    transmitter.Start();
    transmitter.Stop();
    std::vector<float> keyed;
    int16_t block[800];
    for (size_t n; (n = transmitter.Render(block, 800)) > 0;) {
        for (size_t i = 0; i < n; ++i) keyed.push_back(block[i] / 32768.0f);
    }
    const double power = audio::MeanPower(keyed);
    std::vector<float> padded(rtty::kSampleRateHz / 2, 0.0f);
    padded.insert(padded.end(), keyed.begin(), keyed.end());
    padded.resize(padded.size() + rtty::kSampleRateHz / 2, 0.0f);
    audio::AddNoise(padded, power, snrDb, rtty::kSampleRateHz, seed);
    return audio::ToPcm16(padded, 1.0f);
}

std::string DecodeRtty(const std::vector<int16_t>& samples) {
    rtty::Receiver receiver;
    std::string decoded;
    receiver.Process(samples.data(), samples.size(), decoded);
    return decoded;
}

size_t CopyErrors(const std::string& heard, const std::string& sent) {
    // Semi-global alignment: the copy may start and end anywhere in heard.
    std::vector<size_t> previous(heard.size() + 1, 0), current(heard.size() + 1);
    for (size_t i = 1; i <= sent.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= heard.size(); ++j) {
            size_t substitute = previous[j - 1] + (sent[i - 1] == heard[j - 1] ? 0 : 1);
            current[j] = std::min({substitute, previous[j] + 1, current[j - 1] + 1});
        }
        std::swap(previous, current);
    }
    return *std::min_element(previous.begin(), previous.end());
}

}  // namespace tolmira::testing
