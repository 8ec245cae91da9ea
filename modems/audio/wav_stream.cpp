/*
 * Decodes a WAV recording's sample bytes block by block into mono floats on the 16-bit scale. Open
 * walks the layout once and keeps it. Each Read then takes up to 4096 whole frames from the
 * current byte position, converts every channel's sample with SampleAt and averages them. Rewind
 * only resets that position.
 */
#include "modems/audio/wav_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolmira::audio {

namespace {

constexpr size_t kMaxBlockFrames = 4096;
// A float sample far beyond full scale (or not a number at all) is held to this, so that the
// resampler's sums stay finite.
constexpr float kLimit = 65536.0f;

// One channel's sample on the 16-bit scale.
float SampleAt(const unsigned char* p, const WavFormat& format) {
    if (format.coding == SampleCoding::Float) {
        uint32_t bits = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // Infinity and NaN become silence. Finite floats are scaled so that 1.0 is 32768, then
        // held to twice full scale.
        if (!std::isfinite(value)) return 0.0f;
        return std::clamp(value * 32768.0f, -kLimit, kLimit);
    }
    switch (format.bytesPerSample) {
        // Unsigned 8-bit: 255 gives 32512, and 0 gives -32768.
        case 1: return static_cast<float>((p[0] - 128) * 256);  // 8-bit WAV samples are unsigned around 128
        case 2: return static_cast<float>(static_cast<int16_t>(p[0] | (p[1] << 8)));
        case 3: {
            // The three bytes go to the top of a 32-bit word so that the sign bit falls in place;
            // dividing by 65536 brings the value back down. For example, 0x7FFFFF gives about
            // 32767.996.
            const uint32_t bits = (p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(static_cast<int32_t>(bits)) / 65536.0f;
        }
        default: {
            const uint32_t bits = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
            return static_cast<float>(static_cast<int32_t>(bits)) / 65536.0f;
        }
    }
}

}  // namespace

std::unique_ptr<WavStream> WavStream::Open(std::unique_ptr<ByteSource> bytes, const std::string& name,
                                           std::string& problem) {
    WavLayout layout = ReadWavLayout<size_t>(*bytes, name);
    if (!layout.error.empty()) {
        problem = layout.error;
        return nullptr;
    }
    return std::unique_ptr<WavStream>(new WavStream(std::move(bytes), std::move(layout)));
}

std::unique_ptr<WavStream> WavStream::OpenFile(const std::string& path, std::string& problem) {
    auto bytes = std::make_unique<FileBytes>(path, problem);
    if (!problem.empty()) return nullptr;
    return Open(std::move(bytes), path, problem);
}

size_t WavStream::Read(float* mono, size_t count) {
    const WavFormat& format = layout_.format;
    const size_t frameBytes = static_cast<size_t>(format.channels) * static_cast<size_t>(format.bytesPerSample);
    // position_ moves only by whole frames within dataBytes, so this subtraction does not wrap;
    // for example, stereo 16-bit with 8 bytes left gives 2 frames.
    const uint64_t framesLeft = (layout_.dataBytes - position_) / frameBytes;
    const size_t frames = static_cast<size_t>(std::min<uint64_t>({count, kMaxBlockFrames, framesLeft}));
    block_.resize(frames * frameBytes);
    // A failed read returns 0 without moving position_, so the caller sees it as the end of the
    // samples.
    if (frames == 0 || !bytes_->ReadAt(layout_.dataOffset + position_, block_.data(), block_.size())) return 0;
    position_ += block_.size();
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (int c = 0; c < format.channels; ++c) {
            sum += SampleAt(block_.data() + i * frameBytes + static_cast<size_t>(c * format.bytesPerSample), format);
        }
        mono[i] = sum / static_cast<float>(format.channels);
    }
    return frames;
}

}  // namespace tolmira::audio
