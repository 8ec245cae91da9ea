#include "common/sound_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolmira {
namespace {

TEST(SoundWatch, OverdueOnlyAfterTheLimitAlsoAcrossTheCountersWrap) {
    struct Case {
        uint32_t heardMs;
        uint32_t nowMs;
        bool overdue;
    };
    const Case cases[] = {
        {1000, 1000, false}, {1000, 1600, false}, {1000, 1601, true},
        {0xFFFFFF00u, 0x00000158u, false},  // 600 ms later, across the wrap
        {0xFFFFFF00u, 0x00000159u, true},   // 601 ms later
    };
    for (const Case& c : cases) {
        SoundWatch watch(kOutputStallMs);
        watch.Heard(c.heardMs);
        EXPECT_EQ(watch.Overdue(c.nowMs), c.overdue) << c.heardMs << " " << c.nowMs;
    }
}

// The output watch's limit leaves room for the loop's turn (100 ms) within the second allowed
// for releasing the transmitter once the card stops taking audio.
static_assert(kOutputStallMs + 100 < 1000);

using Step = InputRecovery::Step;

TEST(InputRecovery, ASilentRecorderIsReportedOnceReopenedEverySecondAndItsReturnReported) {
    struct Turn {
        uint32_t nowMs;
        bool recorded;
        Step step;
    };
    const Turn turns[] = {
        {100, true, Step::None},       {2100, false, Step::None},   {2101, false, Step::ReportFault},
        {2500, false, Step::None},     {3101, false, Step::None},   {3102, false, Step::Reopen},
        {4000, false, Step::None},     {4103, false, Step::Reopen}, {4200, true, Step::ReportBack},
        {4300, true, Step::None},      {6300, false, Step::None},   {6301, false, Step::ReportFault},
    };
    InputRecovery recovery;
    recovery.Start(0);
    for (const Turn& t : turns) EXPECT_EQ(recovery.Turn(t.nowMs, t.recorded), t.step) << t.nowMs;
    EXPECT_TRUE(recovery.Failed());
}

TEST(InputRecovery, ARecorderThatNeverStartsIsReportedAfterTheQuietLimit) {
    InputRecovery recovery;
    recovery.Start(50);
    EXPECT_EQ(recovery.Turn(50 + kInputQuietMs, false), Step::None);
    EXPECT_EQ(recovery.Turn(51 + kInputQuietMs, false), Step::ReportFault);
    recovery.Start(60 + kInputQuietMs);
    EXPECT_FALSE(recovery.Failed());
}

}  // namespace
}  // namespace tolmira
