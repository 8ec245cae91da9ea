#include "tools/modem/recording_blocks.h"

#include <memory>

#include "modems/audio/sample_source.h"

namespace tolmira::modem {

namespace {

constexpr size_t kBlockSamples = 512;

}  // namespace

std::string ReadRecordingBlocks(const std::string& path, int rateHz,
                                const std::function<void(const int16_t* samples, size_t count)>& take) {
    std::string problem;
    std::unique_ptr<audio::RecordingSource> recording = audio::RecordingSource::Open(path, rateHz, false, problem);
    if (!recording) return problem;
    int16_t block[kBlockSamples];
    while (const size_t got = recording->Fill(block, kBlockSamples)) take(block, got);
    return {};
}

}  // namespace tolmira::modem
