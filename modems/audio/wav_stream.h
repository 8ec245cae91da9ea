// The samples of a WAV recording read a block at a time and mixed to mono, so that a recording of
// any length takes the same small memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modems/audio/byte_source.h"
#include "modems/audio/wav_layout.h"

namespace tolmira::audio {

class WavStream {
public:
    // The recording in bytes, named by name in the sentences of problem; null when its samples
    // cannot be read, with problem saying what and why.
    static std::unique_ptr<WavStream> Open(std::unique_ptr<ByteSource> bytes, const std::string& name,
                                           std::string& problem);
    // The same for the file at path.
    static std::unique_ptr<WavStream> OpenFile(const std::string& path, std::string& problem);

    const WavFormat& Format() const { return layout_.format; }
    // Up to count frames into mono, each the mean of its channels on the 16-bit scale; 0 at the
    // end of the samples or when the file can no longer be read.
    size_t Read(float* mono, size_t count);
    // Back to the first sample.
    void Rewind() { position_ = 0; }

private:
    WavStream(std::unique_ptr<ByteSource> bytes, WavLayout layout)
        : bytes_(std::move(bytes)), layout_(std::move(layout)) {}

    std::unique_ptr<ByteSource> bytes_;
    WavLayout layout_;
    uint64_t position_ = 0;             // bytes of samples read so far
    std::vector<unsigned char> block_;  // the bytes of the frames being read
};

}  // namespace tolmira::audio
