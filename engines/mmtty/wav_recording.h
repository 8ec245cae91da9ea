// The -r option's recording: a WAV file of any usual shape, turned into 8000 Hz mono and given out
// once, at the pace of the window's timer (SamplePacer).
#pragma once

#include <memory>
#include <string>

#include "sample_source.h"

namespace tolmira::mmtty {

// The recording at path; problem tells what is wrong when it cannot be read, and the recording
// then gives nothing.
std::unique_ptr<audio::RecordingSource> OpenWavRecording(const std::string& path, std::string& problem);

}  // namespace tolmira::mmtty
