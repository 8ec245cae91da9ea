// Received audio that does not come from a sound card: a recording, or an engine's simulated band.
// A source gives samples at once, as many as asked for; its user paces it to real time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tolmira::audio {

class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Up to count samples into out; fewer (0 at last) once the source has ended.
    virtual size_t Fill(int16_t* out, size_t count) = 0;
};

// A recording given out once, or over and over.
class RecordingSource final : public SampleSource {
public:
    RecordingSource(std::vector<int16_t> samples, bool loop) : samples_(std::move(samples)), loop_(loop) {}
    size_t Fill(int16_t* out, size_t count) override;
    // Whether a recording given out once has been given out to its end.
    bool Finished() const { return !loop_ && position_ >= samples_.size(); }

private:
    std::vector<int16_t> samples_;
    bool loop_;
    size_t position_ = 0;
};

}  // namespace tolmira::audio
