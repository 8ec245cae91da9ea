// Where received audio comes from when it is not the sound card: a recording read from a WAV
// file, or the simulated band. Both give 8000 Hz 16-bit mono, as much as asked, at once; the
// worker paces them to real time (or a multiple of it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tolmira::pskcore {

class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Fills all count samples.
    virtual void Read(int16_t* out, size_t count) = 0;
};

// A recording played once and followed by silence, or played over and over.
class RecordingSource final : public SampleSource {
public:
    RecordingSource(std::vector<int16_t> samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
    void Read(int16_t* out, size_t count) override;
    // Whether a recording played once has been given out to its end.
    bool Finished() const { return !loop_ && position_ >= samples_.size(); }

private:
    std::vector<int16_t> samples_;
    bool loop_;
    size_t position_ = 0;
};

}  // namespace tolmira::pskcore
