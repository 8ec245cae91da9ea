#include "wav_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace tolmira::audio {
namespace {

struct WavShape {
    uint16_t tag = 1;
    int channels = 1;
    int rateHz = 8000;
    int bits = 16;
};

void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A WAV file holding a tone of the given frequency and amplitude (16-bit scale) in every channel.
std::string ToneWav(const WavShape& shape, double toneHz, double amplitude, double seconds) {
    std::string samples;
    const int frames = static_cast<int>(seconds * shape.rateHz);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * toneHz * i / shape.rateHz);
        for (int c = 0; c < shape.channels; ++c) {
            if (shape.bits == 8) {
                Put(samples, static_cast<uint32_t>(std::lround(v / 256.0) + 128), 1);
            } else {
                Put(samples, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v))), shape.bits / 8);
            }
        }
    }
    std::string out = "RIFF";
    Put(out, static_cast<uint32_t>(36 + samples.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, shape.tag, 2);
    Put(out, static_cast<uint32_t>(shape.channels), 2);
    Put(out, static_cast<uint32_t>(shape.rateHz), 4);
    Put(out, static_cast<uint32_t>(shape.rateHz * shape.channels * shape.bits / 8), 4);
    Put(out, static_cast<uint32_t>(shape.channels * shape.bits / 8), 2);
    Put(out, static_cast<uint32_t>(shape.bits), 2);
    out += "data";
    Put(out, static_cast<uint32_t>(samples.size()), 4);
    return out + samples;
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
    struct Case { WavShape shape; };
    const Case cases[] = {
        {{1, 1, 8000, 16}},  {{1, 2, 8000, 16}},  {{1, 1, 11025, 16}}, {{1, 2, 22050, 8}},
        {{1, 1, 44100, 16}}, {{1, 2, 48000, 16}}, {{1, 1, 16000, 8}},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = Store(dir, "tone.wav", ToneWav(c.shape, 1000.0, 8000.0, 1.0));
        const WavReadResult read = ReadWavMono(path, 8000);
        SCOPED_TRACE(std::to_string(c.shape.rateHz) + " Hz, " + std::to_string(c.shape.channels) + " channels, " +
                     std::to_string(c.shape.bits) + " bits");
        ASSERT_EQ(read.error, "");
        EXPECT_NEAR(static_cast<double>(read.samples.size()), 8000.0, 1.0);
        EXPECT_NEAR(ToneAmplitude(read.samples, 1000.0), 8000.0, 8000.0 * 0.02);
        EXPECT_LT(ToneAmplitude(read.samples, 1300.0), 8000.0 * 0.01);
    }
}

TEST(WavFile, ResamplingRemovesWhatTheTargetRateCannotHold) {
    testing::TempDir dir;
    const std::string path = Store(dir, "high.wav", ToneWav({1, 1, 48000, 16}, 6000.0, 8000.0, 1.0));
    const WavReadResult read = ReadWavMono(path, 8000);
    ASSERT_EQ(read.error, "");
    // 6000 Hz would alias to 2000 Hz.
    EXPECT_LT(ToneAmplitude(read.samples, 2000.0), 8000.0 * 0.01);
}

TEST(WavFile, WritesWhatItReads) {
    testing::TempDir dir;
    std::vector<int16_t> samples;
    for (int i = 0; i < 1000; ++i) samples.push_back(static_cast<int16_t>((i * 977) % 65536 - 32768));
    const std::string path = (dir.Path() / "out.wav").string();
    ASSERT_EQ(WriteWavMono16(path, samples, 8000), "");
    const WavReadResult read = ReadWavMono(path, 8000);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.samples, samples);
}

TEST(WavFile, SaysWhatIsWrongWithAFileItCannotRead) {
    struct Case { std::string bytes; const char* expected; };
    const std::string good = ToneWav({}, 1000.0, 1000.0, 0.1);
    std::string noData = good.substr(0, 36);
    const Case cases[] = {
        {"hello, this is text", "not a WAV file"},
        {ToneWav({3, 1, 8000, 32}, 1000.0, 1000.0, 0.1), "compressed (format 3)"},
        {ToneWav({1, 1, 8000, 24}, 1000.0, 1000.0, 0.1), "24-bit samples"},
        {ToneWav({1, 3, 8000, 16}, 1000.0, 1000.0, 0.1), "3 channels"},
        {ToneWav({1, 1, 96000, 16}, 1000.0, 1000.0, 0.1), "sample rate 96000 Hz"},
        {ToneWav({1, 1, 4000, 16}, 1000.0, 1000.0, 0.1), "sample rate 4000 Hz"},
        {noData, "no data chunk"},
        {good.substr(0, 12) + good.substr(36), "no format chunk"},
    };
    testing::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = Store(dir, "bad.wav", c.bytes);
        const WavReadResult read = ReadWavMono(path, 8000);
        EXPECT_NE(read.error.find(c.expected), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        EXPECT_TRUE(read.samples.empty());
    }
    EXPECT_NE(ReadWavMono((dir.Path() / "missing.wav").string(), 8000).error.find("cannot open"), std::string::npos);
}

TEST(WavFile, ATruncatedRecordingGivesWhatItHolds) {
    testing::TempDir dir;
    const std::string whole = ToneWav({}, 1000.0, 1000.0, 0.1);
    const WavReadResult read = ReadWavMono(Store(dir, "cut.wav", whole.substr(0, whole.size() - 200)), 8000);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.samples.size(), 800u - 100u);
}

}  // namespace
}  // namespace tolmira::audio
