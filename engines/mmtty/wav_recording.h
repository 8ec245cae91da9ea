// The -r option's recording: a WAV file of any usual shape, turned into 8000 Hz mono and given out
// once, at the pace of the window's timer (SamplePacer). It is read as it is given out, a block
// at a time, so a recording of any length opens at once and takes little memory.
#pragma once

#include <memory>
#include <string>

#include "modems/audio/sample_source.h"

namespace tolmira::mmtty {

// The recording at path; null when it cannot be read, with problem telling what is wrong.
std::unique_ptr<audio::SampleSource> OpenWavRecording(const std::string& path, std::string& problem);

}  // namespace tolmira::mmtty
