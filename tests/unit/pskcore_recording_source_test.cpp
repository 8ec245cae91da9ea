/*
 * Checks RecordingSource, which copies a fixed recording into the blocks it is asked to fill. Once
 * the recording ends it gives zeros and reports Finished, unless it loops, in which case it starts
 * again from the first sample. The block sizes are varied so that the recording's end falls inside
 * a block or on its edge.
 */
#include "sample_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolmira::pskcore {
namespace {

// Each block is pre-filled with 777, so any sample a Read leaves unwritten shows up in the result
// instead of passing as silence.
std::vector<int16_t> ReadIn(RecordingSource& source, const std::vector<size_t>& blocks) {
    std::vector<int16_t> all;
    for (size_t size : blocks) {
        std::vector<int16_t> block(size, 777);
        source.Read(block.data(), block.size());
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

TEST(PskcoreRecordingSource, PlayedOnceThenSilenceWhateverTheBlocks) {
    const std::vector<int16_t> recording{1, 2, 3, 4, 5};
    // One block longer than the recording, single samples, and two splits with the end inside the
    // second or the first block must all give the same eight samples.
    for (const std::vector<size_t>& blocks : {std::vector<size_t>{8}, {1, 1, 1, 1, 1, 1, 1, 1}, {3, 5}, {5, 3}}) {
        RecordingSource source(recording, false);
        EXPECT_EQ(ReadIn(source, blocks), (std::vector<int16_t>{1, 2, 3, 4, 5, 0, 0, 0}));
        EXPECT_TRUE(source.Finished());
    }
}

TEST(PskcoreRecordingSource, LoopedStartsAgainAtItsEnd) {
    RecordingSource source({1, 2, 3}, true);
    // Blocks of 2 and 5 give 1,2 and then 3,1,2,3,1: the wrap happens in the middle of a block.
    EXPECT_EQ(ReadIn(source, {2, 5}), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_FALSE(source.Finished());
}

TEST(PskcoreRecordingSource, AnEmptyRecordingGivesSilenceEvenLooped) {
    for (bool loop : {false, true}) {
        RecordingSource source({}, loop);
        EXPECT_EQ(ReadIn(source, {4}), (std::vector<int16_t>(4, 0)));
    }
}

}  // namespace
}  // namespace tolmira::pskcore
