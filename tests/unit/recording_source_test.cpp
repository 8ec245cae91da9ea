#include "sample_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolmira::audio {
namespace {

struct Given {
    std::vector<int16_t> samples;
    std::vector<size_t> counts;  // how many each block got
};

Given FillIn(RecordingSource& source, const std::vector<size_t>& blocks) {
    Given given;
    for (size_t size : blocks) {
        std::vector<int16_t> block(size, 777);
        const size_t got = source.Fill(block.data(), block.size());
        given.samples.insert(given.samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
        given.counts.push_back(got);
    }
    return given;
}

TEST(RecordingSource, GivenOutOnceWhateverTheBlocks) {
    const std::vector<int16_t> recording{1, 2, 3, 4, 5};
    struct Case {
        std::vector<size_t> blocks;
        std::vector<size_t> counts;
    };
    for (const Case& c : {Case{{8}, {5}}, Case{{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 0, 0}}, Case{{3, 5}, {3, 2}},
                          Case{{5, 3}, {5, 0}}}) {
        RecordingSource source(recording, false);
        const Given given = FillIn(source, c.blocks);
        EXPECT_EQ(given.samples, recording);
        EXPECT_EQ(given.counts, c.counts);
        EXPECT_TRUE(source.Finished());
    }
}

TEST(RecordingSource, LoopedStartsAgainAtItsEnd) {
    RecordingSource source({1, 2, 3}, true);
    const Given given = FillIn(source, {2, 5});
    EXPECT_EQ(given.samples, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(given.counts, (std::vector<size_t>{2, 5}));
    EXPECT_FALSE(source.Finished());
}

TEST(RecordingSource, AnEmptyRecordingGivesNothingEvenLooped) {
    for (bool loop : {false, true}) {
        RecordingSource source({}, loop);
        EXPECT_EQ(FillIn(source, {4}).counts, (std::vector<size_t>{0})) << loop;
    }
}

}  // namespace
}  // namespace tolmira::audio
