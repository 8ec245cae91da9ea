// Audio inputs that are not a sound card, handed out by the window's pace (SamplePacer): a WAV
// recording, played once, and the simulated band.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolmira::mmtty {

class PacedInput {
public:
    virtual ~PacedInput() = default;
    // Up to count samples into out; fewer (0 at last) once the input has ended.
    virtual size_t Fill(int16_t* out, size_t count) = 0;
};

// A WAV file of any usual shape, turned into 8000 Hz mono when it is opened.
class WavRecording final : public PacedInput {
public:
    // Problem() tells what is wrong when the file cannot be read; it then gives nothing.
    explicit WavRecording(const std::string& path);
    size_t Fill(int16_t* out, size_t count) override;
    const std::string& Problem() const { return problem_; }

private:
    std::vector<int16_t> samples_;
    size_t position_ = 0;
    std::string problem_;
};

}  // namespace tolmira::mmtty
