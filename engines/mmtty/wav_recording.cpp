#include "wav_recording.h"

#include "rtty_modem.h"
#include "wav_file.h"

namespace tolmira::mmtty {

std::unique_ptr<audio::RecordingSource> OpenWavRecording(const std::string& path, std::string& problem) {
    if (path.empty()) {
        problem = "no WAVFILE in the settings file";
        return std::make_unique<audio::RecordingSource>(std::vector<int16_t>{}, false);
    }
    audio::WavReadResult read = audio::ReadWavMono(path, rtty::kSampleRateHz);
    problem = read.error;
    return std::make_unique<audio::RecordingSource>(std::move(read.samples), false);
}

}  // namespace tolmira::mmtty
