// The recording reader: whatever bytes a file holds, and whatever size it claims (up to 8 GB, of
// which all but the given bytes read as zeros), the chunk walk ends, walks the same with 32-bit
// offsets as with 64-bit ones wherever both reach, never places the samples outside the file, and
// the samples it finds are read and resampled without fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "modems/audio/sample_source.h"
#include "modems/audio/wav_layout.h"
#include "tests/support/sparse_bytes.h"

using namespace tolmira;

namespace {

constexpr size_t kMostSamples = 2000;  // enough to pass the resampler's start; more only slows the search

void CheckLayout(const audio::WavLayout& layout, uint64_t reach) {
    if (!layout.error.empty()) return;
    const audio::WavFormat& f = layout.format;
    if (f.channels < 1 || f.channels > 2 || f.rateHz < 8000 || f.rateHz > 192000) std::abort();
    if (f.bytesPerSample < 1 || f.bytesPerSample > 4) std::abort();
    if (layout.dataOffset > reach || layout.dataBytes > reach - layout.dataOffset) std::abort();
    if (layout.dataBytes % (static_cast<uint64_t>(f.channels) * f.bytesPerSample) != 0) std::abort();
}

bool Same(const audio::WavLayout& a, const audio::WavLayout& b) {
    return a.error == b.error && a.dataOffset == b.dataOffset && a.dataBytes == b.dataBytes &&
           a.format.coding == b.format.coding && a.format.channels == b.format.channels &&
           a.format.rateHz == b.format.rateHz && a.format.bytesPerSample == b.format.bytesPerSample;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool withHeader = in.ConsumeBool();
    const uint64_t extra = in.ConsumeIntegralInRange<uint64_t>(0, uint64_t{1} << 33);
    const bool loop = in.ConsumeBool();
    // The RIFF header given most of the time, so that the fuzzer spends itself on the chunks.
    std::string bytes = withHeader ? std::string("RIFF\xff\xff\xff\xffWAVE", 12) : std::string();
    bytes += in.ConsumeRemainingBytesAsString();
    const uint64_t fileSize = bytes.size() + extra;

    testing::SparseBytes narrowFile({{0, bytes}}, fileSize), wideFile({{0, bytes}}, fileSize);
    const audio::WavLayout narrow = audio::ReadWavLayout<uint32_t>(narrowFile, "f.wav");
    const audio::WavLayout wide = audio::ReadWavLayout<uint64_t>(wideFile, "f.wav");
    CheckLayout(narrow, std::min<uint64_t>(fileSize, std::numeric_limits<uint32_t>::max()));
    CheckLayout(wide, fileSize);
    if (fileSize <= std::numeric_limits<uint32_t>::max() && !Same(narrow, wide)) std::abort();

    std::string problem;
    auto stream = audio::WavStream::Open(std::make_unique<testing::SparseBytes>(std::map<uint64_t, std::string>{{0, bytes}}, fileSize),
                                         "f.wav", problem);
    if (!stream != !problem.empty()) std::abort();
    if (!stream) return 0;
    audio::RecordingSource source(std::move(stream), 8000, loop);
    int16_t block[997];
    size_t given = 0;
    while (given < kMostSamples) {
        const size_t got = source.Fill(block, sizeof block / sizeof block[0]);
        if (got > sizeof block / sizeof block[0]) std::abort();
        if (got == 0) break;
        given += got;
    }
    return 0;
}
