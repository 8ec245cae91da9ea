#include "modems/audio/wav_file.h"
#include "modems/audio/wav_layout.h"

#include "tests/support/sparse_bytes.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <tuple>
#include <numbers>
#include <string>
#include <vector>

namespace tolmira::audio {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;

struct WavShape {
    uint16_t tag = kPcm;
    int channels = 1;
    uint32_t rateHz = 8000;
    int bits = 16;
    bool extensible = false;    // the tag goes into the extensible header's sub-format
    bool formatLast = false;    // the format chunk after the data, as some recorders write it
    bool oddChunkFirst = false; // a chunk of odd size (with its pad byte) before everything
};

void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string Chunk(const char* id, const std::string& body) {
    std::string out = id;
    Put(out, static_cast<uint32_t>(body.size()), 4);
    out += body;
    if (body.size() % 2 != 0) out.push_back('\0');
    return out;
}

// One sample v (16-bit scale) as the shape codes it.
void PutSample(std::string& out, const WavShape& shape, double v) {
    if (shape.tag == kFloat) {
        const float f = static_cast<float>(v / 32768.0);
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Put(out, bits, 4);
    } else if (shape.bits == 8) {
        Put(out, static_cast<uint32_t>(std::lround(v / 256.0) + 128), 1);
    } else {
        // Wider samples carry the 16-bit value in their top bits.
        const double scale = std::ldexp(1.0, shape.bits - 16);
        Put(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * scale))), shape.bits / 8);
    }
}

std::string FormatBody(const WavShape& shape) {
    std::string body;
    Put(body, shape.extensible ? 0xFFFE : shape.tag, 2);
    Put(body, static_cast<uint32_t>(shape.channels), 2);
    Put(body, shape.rateHz, 4);
    Put(body, shape.rateHz * static_cast<uint32_t>(shape.channels * shape.bits / 8), 4);
    Put(body, static_cast<uint32_t>(shape.channels * shape.bits / 8), 2);
    Put(body, static_cast<uint32_t>(shape.bits), 2);
    if (shape.extensible) {
        Put(body, 22, 2);
        Put(body, static_cast<uint32_t>(shape.bits), 2);  // valid bits
        Put(body, shape.channels == 1 ? 4 : 3, 4);        // speaker positions
        Put(body, shape.tag, 2);
        body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return body;
}

// A WAV file holding a tone of the given frequency and amplitude (16-bit scale) in every channel.
std::string ToneWav(const WavShape& shape, double toneHz, double amplitude, double seconds) {
    std::string samples;
    const int frames = static_cast<int>(seconds * shape.rateHz);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * toneHz * i / shape.rateHz);
        for (int c = 0; c < shape.channels; ++c) PutSample(samples, shape, v);
    }
    const std::string format = Chunk("fmt ", FormatBody(shape));
    const std::string data = Chunk("data", samples);
    std::string body = "WAVE";
    if (shape.oddChunkFirst) body += Chunk("LIST", "odd");
    body += shape.formatLast ? data + format : format + data;
    std::string out = "RIFF";
    Put(out, static_cast<uint32_t>(body.size()), 4);
    return out + body;
}

std::string ManyEmptyChunks(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += Chunk("JUNK", "");
    return out;
}

std::string Store(const testing::TempDir& dir, const std::string& name, const std::string& bytes) {
    const std::string path = (dir.Path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Amplitude of the component at toneHz (8000 Hz samples), away from the edges.
double ToneAmplitude(const std::vector<int16_t>& s, double toneHz) {
    double re = 0.0, im = 0.0;
    const size_t from = 400, to = s.size() - 400;
    for (size_t i = from; i < to; ++i) {
        const double angle = 2.0 * std::numbers::pi * toneHz * i / 8000.0;
        re += s[i] * std::cos(angle);
        im += s[i] * std::sin(angle);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(to - from);
}

TEST(WavFile, ReadsEveryRecordingShapeAsMonoAt8000) {
    const WavShape cases[] = {
        {kPcm, 1, 8000, 16},
        {kPcm, 2, 8000, 16},
        {kPcm, 1, 11025, 16},
        {kPcm, 2, 22050, 8},
        {kPcm, 1, 44100, 16},
        {kPcm, 2, 48000, 16},
        {kPcm, 1, 16000, 8},
        {kPcm, 1, 48000, 24},
        {kPcm, 2, 96000, 24, true},
        {kPcm, 1, 44100, 32},
        {kPcm, 2, 192000, 32, true},
        {kFloat, 1, 48000, 32},
        {kFloat, 2, 44100, 32, true},
        {kFloat, 1, 8000, 32, false, true},
        {kPcm, 2, 12000, 16, false, true, true},
        {kPcm, 1, 8000, 24, true, true, true},
    };
    testing::TempDir dir;
    for (const WavShape& shape : cases) {
        const std::string path = Store(dir, "tone.wav", ToneWav(shape, 1000.0, 8000.0, 1.0));
        const WavReadResult read = ReadWavMono(path, 8000);
        SCOPED_TRACE(std::to_string(shape.tag) + " " + std::to_string(shape.rateHz) + " Hz, " +
                     std::to_string(shape.channels) + " channels, " + std::to_string(shape.bits) + " bits" +
                     (shape.extensible ? ", extensible" : "") + (shape.formatLast ? ", format last" : "") +
                     (shape.oddChunkFirst ? ", odd chunk first" : ""));
        ASSERT_EQ(read.error, "");
        EXPECT_NEAR(static_cast<double>(read.samples.size()), 8000.0, 1.0);
        EXPECT_NEAR(ToneAmplitude(read.samples, 1000.0), 8000.0, 8000.0 * 0.02);
        EXPECT_LT(ToneAmplitude(read.samples, 1300.0), 8000.0 * 0.01);
    }
}

TEST(WavFile, ResamplingRemovesWhatTheTargetRateCannotHold) {
    testing::TempDir dir;
    for (const uint32_t rateHz : {48000u, 192000u}) {
        const std::string path = Store(dir, "high.wav", ToneWav({kPcm, 1, rateHz, 16}, 6000.0, 8000.0, 1.0));
        const WavReadResult read = ReadWavMono(path, 8000);
        ASSERT_EQ(read.error, "");
        // 6000 Hz would alias to 2000 Hz.
        EXPECT_LT(ToneAmplitude(read.samples, 2000.0), 8000.0 * 0.01) << rateHz;
    }
}

TEST(WavFile, WritesWhatItReads) {
    testing::TempDir dir;
    std::vector<int16_t> samples;
    for (int i = 0; i < 10000; ++i) samples.push_back(static_cast<int16_t>((i * 977) % 65536 - 32768));
    const std::string path = (dir.Path() / "out.wav").string();
    ASSERT_EQ(WriteWavMono16(path, samples, 8000), "");
    const WavReadResult read = ReadWavMono(path, 8000);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.samples, samples);
}

TEST(WavFile, SaysWhatIsWrongWithAFileItCannotRead) {
    struct Case { std::string bytes; const char* expected; };
    const std::string good = ToneWav({}, 1000.0, 1000.0, 0.1);
    const std::string header = good.substr(0, 12);
    std::string extensibleShort = ToneWav({kPcm, 1, 8000, 16, true}, 1000.0, 1000.0, 0.1);
    extensibleShort[16] = 30;  // the format chunk's size: the sub-format is left out
    std::string unknownSubFormat = ToneWav({kPcm, 1, 8000, 16, true}, 1000.0, 1000.0, 0.1);
    unknownSubFormat[20 + 39] = 0x72;
    std::string badBlock = good;
    badBlock[20 + 12] = 3;
    std::string hugeRate = good;
    for (int i = 0; i < 4; ++i) hugeRate[20 + 4 + i] = '\xFF';
    const Case cases[] = {
        {"hello, this is text", "not a WAV file"},
        {ToneWav({2, 1, 8000, 16}, 1000.0, 1000.0, 0.1), "compressed (format 2)"},
        {ToneWav({kPcm, 1, 8000, 12}, 1000.0, 1000.0, 0.1), "12-bit PCM samples"},
        {ToneWav({kFloat, 1, 8000, 16}, 1000.0, 1000.0, 0.1), "16-bit float samples"},
        {ToneWav({kPcm, 3, 8000, 16}, 1000.0, 1000.0, 0.1), "3 channels"},
        {ToneWav({kPcm, 0, 8000, 16}, 1000.0, 1000.0, 0.1), "0 channels"},
        {ToneWav({kPcm, 1, 200000, 16}, 1000.0, 1000.0, 0.01), "sample rate 200000 Hz"},
        {ToneWav({kPcm, 1, 4000, 16}, 1000.0, 1000.0, 0.1), "sample rate 4000 Hz"},
        {hugeRate, "sample rate 4294967295 Hz"},
        {extensibleShort, "extensible format chunk is cut short (30 of 40 bytes)"},
        {unknownSubFormat, "sub-format of unknown kind"},
        {badBlock, "frames of 3 bytes do not hold 1 channels of 16 bits"},
        {good.substr(0, 36), "no data chunk"},
        {header + good.substr(36), "no format chunk"},
        {header + "fmt " + std::string("\x08\x00\x00\x00", 4) + std::string(8, '\0'), "format chunk is damaged (8 bytes"},
        {header + "fmt " + std::string("\x10\x00\x00\x00", 4) + std::string(6, '\0'), "format chunk is cut short"},
        {good.substr(0, 36) + ManyEmptyChunks(10001), "more than 10000 chunks"},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = Store(dir, "bad.wav", c.bytes);
        const WavReadResult read = ReadWavMono(path, 8000);
        EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.expected << " / " << read.error;
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        EXPECT_TRUE(read.samples.empty());
    }
    EXPECT_NE(ReadWavMono((dir.Path() / "missing.wav").string(), 8000).error.find("cannot open"), std::string::npos);
    EXPECT_NE(ReadWavMono(dir.Native(), 8000).error.find("is a folder"), std::string::npos);
}

TEST(WavFile, ATruncatedRecordingGivesWhatItHolds) {
    testing::TempDir dir;
    const std::string whole = ToneWav({}, 1000.0, 1000.0, 0.1);
    // Cut inside a sample: only whole samples count.
    const WavReadResult read = ReadWavMono(Store(dir, "cut.wav", whole.substr(0, whole.size() - 201)), 8000);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.samples.size(), 800u - 101u);
}

// Chunk sizes near 4 GB, walked with 32-bit offsets (as a 32-bit build walks) and with 64-bit
// ones: no position may wrap back to an earlier chunk, and both must find the same samples
// wherever the file's size lets the 32-bit offsets reach them.
TEST(WavLayout, ChunkSizesNearFourGigabytesNeverWrapTheWalk) {
    const std::string header = "RIFF\xFF\xFF\xFF\xFFWAVE";
    const std::string format = ToneWav({}, 0, 0, 0).substr(12, 24);
    auto chunkHead = [](const char* id, uint32_t size) {
        std::string out = id;
        Put(out, size, 4);
        return out;
    };
    struct Case {
        const char* what;
        std::map<uint64_t, std::string> pieces;
        uint64_t size;
        const char* error32;  // empty: the samples are found
        uint64_t dataOffset32, dataBytes32;
        const char* error64;
        uint64_t dataOffset64, dataBytes64;
    };
    const Case cases[] = {
        {"a chunk whose size brings the position back to itself",
         {{0, header + chunkHead("JUNK", 0xFFFFFFF8u) + format + chunkHead("data", 4) + "abcd"}}, 0,
         "no format chunk", 0, 0, "no format chunk", 0, 0},
        {"a chunk whose size brings the position back before it",
         {{0, header + format + chunkHead("LIST", 0xFFFFFFE0u) + chunkHead("data", 4) + "abcd"}}, 0,
         "no data chunk", 0, 0, "no data chunk", 0, 0},
        {"an odd size whose pad byte would wrap",
         {{0, header + format + chunkHead("JUNK", 0xFFFFFFFFu)}}, 0, "no data chunk", 0, 0, "no data chunk", 0, 0},
        {"a 4 GB file whose samples sit behind a huge chunk",
         {{0, header + format + chunkHead("JUNK", 0xFFFFFF00u)}, {0xFFFFFF2Cu, chunkHead("data", 0x40)}}, 0xFFFFFFF0u,
         "", 0xFFFFFF34u, 0x40, "", 0xFFFFFF34u, 0x40},
        {"samples that run past what 32-bit offsets reach",
         {{0, header + format + chunkHead("data", 0xFFFFFFFFu)}}, 0x100000100u,
         "", 44, 0xFFFFFFFFu - 44 - 1, "", 44, 0xFFFFFFFFu - 1},
        {"a format chunk after samples that end near 4 GB",
         {{0, header + chunkHead("data", 0xFFFFFF00u)}, {0xFFFFFF14u, format}}, 0xFFFFFFF0u,
         "", 20, 0xFFFFFF00u, "", 20, 0xFFFFFF00u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::SparseBytes narrow(c.pieces, c.size), wide(c.pieces, c.size);
        const WavLayout at32 = ReadWavLayout<uint32_t>(narrow, "x.wav");
        const WavLayout at64 = ReadWavLayout<uint64_t>(wide, "x.wav");
        for (const auto& [layout, error, offset, bytes] :
             {std::tuple{at32, c.error32, c.dataOffset32, c.dataBytes32},
              std::tuple{at64, c.error64, c.dataOffset64, c.dataBytes64}}) {
            if (*error != '\0') {
                EXPECT_NE(layout.error.find(error), std::string::npos) << layout.error;
                continue;
            }
            EXPECT_EQ(layout.error, "");
            EXPECT_EQ(layout.dataOffset, offset);
            EXPECT_EQ(layout.dataBytes, bytes);
        }
    }
}

}  // namespace
}  // namespace tolmira::audio
