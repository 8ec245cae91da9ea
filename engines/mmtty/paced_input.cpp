#include "paced_input.h"

#include <algorithm>

#include "rtty_modem.h"
#include "wav_file.h"

namespace tolmira::mmtty {

WavRecording::WavRecording(const std::string& path) {
    if (path.empty()) {
        problem_ = "no WAVFILE in the settings file";
        return;
    }
    audio::WavReadResult read = audio::ReadWavMono(path, rtty::kSampleRateHz);
    samples_ = std::move(read.samples);
    problem_ = read.error;
}

size_t WavRecording::Fill(int16_t* out, size_t count) {
    size_t n = std::min(count, samples_.size() - position_);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), n, out);
    position_ += n;
    return n;
}

}  // namespace tolmira::mmtty
