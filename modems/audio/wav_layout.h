// Where a WAV recording keeps its samples and how they are coded: the RIFF chunks are walked in
// whatever order they come (a format chunk after the data is legal), and any format a recording or
// SDR program writes is accepted: 8, 16, 24 or 32-bit PCM or 32-bit float, plain or in the
// extensible header, mono or stereo, 8 to 192 kHz.
//
// Offsets are kept in the type the caller names, and no sum of them can wrap: a chunk that claims
// more bytes than the file holds ends the walk instead of moving the position back. The reader
// walks with size_t, so a 32-bit build walks with 32-bit offsets; tests walk with both.
#pragma once

#include <cstdint>
#include <string>

#include "modems/audio/byte_source.h"

namespace tolmira::audio {

enum class SampleCoding { Pcm, Float };

struct WavFormat {
    SampleCoding coding = SampleCoding::Pcm;
    int channels = 0;
    uint32_t rateHz = 0;
    int bytesPerSample = 0;  // of one channel's sample: 1 to 4
};

struct WavLayout {
    WavFormat format;
    uint64_t dataOffset = 0;  // of the first sample byte in the file
    uint64_t dataBytes = 0;   // whole frames only; a recording cut short gives what it holds
    std::string error;        // empty when the samples can be read; else a sentence naming the file
};

// name: how the error sentences name the recording (its path).
template <typename Offset>
WavLayout ReadWavLayout(ByteSource& bytes, const std::string& name);

}  // namespace tolmira::audio
