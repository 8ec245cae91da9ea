/*
 * Tests RecordingSource, which serves a mono 16-bit WAV file as 8000 Hz samples through repeated
 * Fill calls, resampling the file and looping it if asked. Written saves the samples with
 * WriteWavMono16 and opens them. FillIn then asks for blocks of the given sizes and records both
 * the samples and the count that each call returned.
 */
#include "modems/audio/sample_source.h"
#include "modems/audio/wav_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tolmira::audio {
namespace {

struct Given {
    std::vector<int16_t> samples;
    std::vector<size_t> counts;  // how many each block got
};

Given FillIn(SampleSource& source, const std::vector<size_t>& blocks) {
    Given given;
    for (size_t size : blocks) {
        // The 777 prefill is never kept, because only the first got samples of each block are
        // appended.
        std::vector<int16_t> block(size, 777);
        const size_t got = source.Fill(block.data(), block.size());
        given.samples.insert(given.samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
        given.counts.push_back(got);
    }
    return given;
}

// Every call writes the same rec.wav file in dir, so each case replaces the previous recording. An
// empty string from both the writer and Open means success.
std::unique_ptr<RecordingSource> Written(const testing::TempDir& dir, const std::vector<int16_t>& samples, int rateHz,
                                         bool loop) {
    const std::string path = (dir.Path() / "rec.wav").string();
    EXPECT_EQ(WriteWavMono16(path, samples, rateHz), "");
    std::string problem;
    auto source = RecordingSource::Open(path, 8000, loop, problem);
    EXPECT_EQ(problem, "");
    return source;
}

TEST(RecordingSource, GivenOutOnceWhateverTheBlocks) {
    const std::vector<int16_t> recording{1, 2, 3, 4, 5};
    struct Case {
        std::vector<size_t> blocks;
        std::vector<size_t> counts;
    };
    testing::TempDir dir;
    // The recording runs out within a call and later calls return 0. For example, blocks {8, 1}
    // return {5, 0}, and blocks {3, 5} return {3, 2}.
    for (const Case& c : {Case{{8, 1}, {5, 0}}, Case{{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0, 0}},
                          Case{{3, 5}, {3, 2}}, Case{{5, 3}, {5, 0}}}) {
        auto source = Written(dir, recording, 8000, false);
        const Given given = FillIn(*source, c.blocks);
        EXPECT_EQ(given.samples, recording);
        EXPECT_EQ(given.counts, c.counts);
    }
}

TEST(RecordingSource, LoopedStartsAgainAtItsEnd) {
    testing::TempDir dir;
    auto source = Written(dir, {1, 2, 3}, 8000, true);
    const Given given = FillIn(*source, {2, 5});
    // A looped recording fills every request. The blocks of 2 and then 5 get 1,2 and then
    // 3,1,2,3,1.
    EXPECT_EQ(given.samples, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(given.counts, (std::vector<size_t>{2, 5}));
}

TEST(RecordingSource, AnEmptyRecordingGivesNothingEvenLooped) {
    testing::TempDir dir;
    for (bool loop : {false, true}) {
        auto source = Written(dir, {}, 8000, loop);
        // Even when looped, an empty file gives 0 samples rather than filling the block.
        EXPECT_EQ(FillIn(*source, {4}).counts, (std::vector<size_t>{0})) << loop;
    }
}

// Read a block at a time and resampled as it goes, a recording comes out the same however it is
// asked for, and as long as its length at the new rate.
TEST(RecordingSource, ResampledTheSameWhateverTheBlocks) {
    // That is three seconds at 48000 Hz, or 144000 samples, which at 8000 Hz should come out as
    // 24000.
    std::vector<int16_t> recording(48000 * 3);
    for (size_t i = 0; i < recording.size(); ++i) {
        // A sine plus a term that steps with i, so the signal is not a pure tone. The peak of 9000
        // + 1999 fits in int16.
        recording[i] = static_cast<int16_t>(9000 * std::sin(0.05 * static_cast<double>(i)) + (i * 7919) % 2000);
    }
    testing::TempDir dir;
    // The three askings total 30000, 29100 and 30013 samples. Each is more than 24000, so every
    // asking drains the whole recording.
    const std::vector<std::vector<size_t>> askings = {{30000}, std::vector<size_t>(300, 97), {1, 2, 3, 5000, 7, 25000}};
    std::vector<int16_t> first;
    for (const auto& blocks : askings) {
        auto source = Written(dir, recording, 48000, false);
        const Given given = FillIn(*source, blocks);
        EXPECT_EQ(given.samples.size(), 24000u);
        if (first.empty()) first = given.samples;
        EXPECT_EQ(given.samples, first);
    }
}

TEST(RecordingSource, NamesWhyARecordingCannotBeRead) {
    testing::TempDir dir;
    std::string problem;
    // A missing file makes Open return nullptr, with "cannot open" in problem.
    EXPECT_EQ(RecordingSource::Open((dir.Path() / "missing.wav").string(), 8000, false, problem), nullptr);
    EXPECT_NE(problem.find("cannot open"), std::string::npos) << problem;
}

}  // namespace
}  // namespace tolmira::audio
