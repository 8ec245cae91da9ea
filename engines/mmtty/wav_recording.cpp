/*
 * Opens the settings' WAV file as a sample source at the RTTY modem's sample rate; an empty path
 * fails with its own problem text.
 */
#include "engines/mmtty/wav_recording.h"

#include "modems/rtty/rtty_modem.h"

namespace tolmira::mmtty {

std::unique_ptr<audio::SampleSource> OpenWavRecording(const std::string& path, std::string& problem) {
    if (path.empty()) {
        problem = "no WAVFILE in the settings file";
        return nullptr;
    }
    problem.clear();
    return audio::RecordingSource::Open(path, rtty::kSampleRateHz, false, problem);
}

}  // namespace tolmira::mmtty
