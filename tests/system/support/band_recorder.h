// What is played on the private sound server's band, recorded from the system's default input
// (the band's monitor) at 8000 Hz mono, as a test hears a program's transmission.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tolmira::testing {

// Fails the test with a hint when the sound server the Wine tests run with is not there.
void RequireSoundServer();

class BandRecorder {
public:
    static constexpr int kMaxSeconds = 60;

    BandRecorder();
    ~BandRecorder();
    BandRecorder(const BandRecorder&) = delete;
    BandRecorder& operator=(const BandRecorder&) = delete;

    // Starts hearing; false when the input cannot be opened.
    bool Start();
    // Everything heard since Start, at most kMaxSeconds.
    std::vector<int16_t> Stop();

private:
    HWAVEIN device_ = nullptr;
    WAVEHDR header_{};
    std::vector<int16_t> samples_;
};

// RTTY of the text with the modem's transmitter at its default settings (2125/2295 Hz, 45.45
// baud), half a second of silence either side, white noise at snrDb, as 16-bit samples.
std::vector<int16_t> RttyAudio(const std::string& text, double snrDb, uint64_t seed);
// What the modem's receiver at its default settings decodes from the samples.
std::string DecodeRtty(const std::vector<int16_t>& samples);

// Character errors of the best copy of sent within heard: the fewest insertions, deletions and
// substitutions that turn some stretch of heard into sent (sent.size() when nothing matches).
size_t CopyErrors(const std::string& heard, const std::string& sent);

// A Wine program's audio on a busy machine loses a block now and then; a copy counts when at
// most this share of its characters is wrong.
inline constexpr size_t kCopyErrorDivisor = 5;

}  // namespace tolmira::testing
