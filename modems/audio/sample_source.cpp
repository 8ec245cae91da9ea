/*
 * Delivers 16-bit audio at a requested rate from a WAV recording. Fill pulls resampled output,
 * reads another block from the stream whenever the resampler runs dry, and calls Finish at the
 * stream's end. When looping, it rewinds the stream and restarts the resampler. ended_ and
 * givenThisPass_ carry this state from one call to the next.
 */
#include "modems/audio/sample_source.h"

#include <algorithm>
#include <cmath>

namespace tolmira::audio {

namespace {

constexpr size_t kBlockFrames = 1024;

// Rounds to nearest, then clamps to int16's range before the cast; 40000.4 becomes 32767.
int16_t ToInt16(float v) { return static_cast<int16_t>(std::clamp(std::round(v), -32768.0f, 32767.0f)); }

}  // namespace

std::unique_ptr<RecordingSource> RecordingSource::Open(const std::string& path, int rateHz, bool loop,
                                                       std::string& problem) {
    std::unique_ptr<WavStream> stream = WavStream::OpenFile(path, problem);
    if (!stream) return nullptr;
    return std::make_unique<RecordingSource>(std::move(stream), rateHz, loop);
}

RecordingSource::RecordingSource(std::unique_ptr<WavStream> stream, int rateHz, bool loop)
    : stream_(std::move(stream)),
      resampler_(stream_->Format().rateHz, rateHz),
      loop_(loop),
      block_(kBlockFrames),
      resampled_(kBlockFrames) {}

size_t RecordingSource::Fill(int16_t* out, size_t count) {
    size_t given = 0;
    while (given < count) {
        // Each pull takes at most the scratch buffer's 1024 samples, so resampled_ is never
        // overrun.
        const size_t wanted = std::min(count - given, resampled_.size());
        const size_t pulled = resampler_.Pull(resampled_.data(), wanted);
        std::transform(resampled_.begin(), resampled_.begin() + static_cast<std::ptrdiff_t>(pulled), out + given, ToInt16);
        given += pulled;
        givenThisPass_ += pulled;
        if (pulled == wanted) continue;  // more may be there without reading
        if (!ended_) {
            const size_t frames = stream_->Read(block_.data(), block_.size());
            if (frames > 0) {
                resampler_.Push(block_.data(), frames);
            } else {
                resampler_.Finish();
                ended_ = true;
            }
            continue;
        }
        // At the end: once more from the start when looping, unless that gives nothing at all.
        if (!loop_ || givenThisPass_ == 0) break;
        stream_->Rewind();
        resampler_.Restart();
        ended_ = false;
        givenThisPass_ = 0;
    }
    return given;
}

}  // namespace tolmira::audio
