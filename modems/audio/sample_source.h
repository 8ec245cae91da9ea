// Received audio that does not come from a sound card: a recording, or an engine's simulated band.
// A source gives samples at once, as many as asked for; its user paces it to real time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modems/audio/resampler.h"
#include "modems/audio/wav_stream.h"

namespace tolmira::audio {

class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Up to count samples into out; fewer (0 at last) once the source has ended.
    virtual size_t Fill(int16_t* out, size_t count) = 0;
};

// A WAV recording given out once, or over and over, as 16-bit mono at the rate asked for. It is
// read a block at a time as it is given out: opening reads only its header.
class RecordingSource final : public SampleSource {
public:
    // The recording at path; null when it cannot be read, with problem saying what and why.
    static std::unique_ptr<RecordingSource> Open(const std::string& path, int rateHz, bool loop, std::string& problem);
    RecordingSource(std::unique_ptr<WavStream> stream, int rateHz, bool loop);
    size_t Fill(int16_t* out, size_t count) override;

private:
    std::unique_ptr<WavStream> stream_;
    Resampler resampler_;
    bool loop_;
    bool ended_ = false;          // the stream is read to its end and the resampler told so
    uint64_t givenThisPass_ = 0;  // samples given since the recording (re)started
    std::vector<float> block_;      // read from the recording
    std::vector<float> resampled_;  // out of the resampler, before rounding
};

}  // namespace tolmira::audio
