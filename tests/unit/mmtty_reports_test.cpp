/*
 * Checks ReportTracker. Given the station's values and the time, Due returns all six reports on
 * the first call and afterwards only the values that changed. A level report is held back until
 * the level has moved enough and enough time has passed since the last one. All returns every
 * report regardless.
 */
#include "engines/mmtty/report_tracker.h"

#include <gtest/gtest.h>

#include "common/mmtty_protocol.h"

namespace tolmira::mmtty {
namespace {

constexpr StationValues kStart{170, 4545, 2125, 2295, 40, 0};

TEST(MmttyReports, FirstTimeEverythingThenOnlyWhatChanged) {
    ReportTracker tracker;
    std::vector<Report> expected = {{kNoteWidth, 170}, {kNoteBaud, 4545},    {kNoteMark, 2125},
                                    {kNoteSpace, 2295}, {kNotePttEvent, 0}, {kNoteLevel, 40}};
    EXPECT_EQ(tracker.Due(kStart, 0), expected);
    EXPECT_EQ(tracker.Due(kStart, 1000), std::vector<Report>{});

    StationValues tuned = kStart;
    tuned.markHz = 1500;
    tuned.spaceHz = 1670;
    tuned.ptt = 1;
    expected = {{kNoteMark, 1500}, {kNoteSpace, 1670}, {kNotePttEvent, 1}};
    EXPECT_EQ(tracker.Due(tuned, 2000), expected);
    EXPECT_EQ(tracker.All(tuned, 2100).size(), 6u);
}

TEST(MmttyReports, LevelGoesOutWhenItMovedEnoughAndNotTooOften) {
    struct Step {
        uint32_t atMs;
        int32_t level;
        bool reported;
    };
    // From 40 at 0 ms: 41 is held. 50 at 200 ms is too soon but goes out at 600. 70 at 700 is too
    // soon, and 69 at 1100 goes out. 67 at 1700 moved only 2 from 69 and is held; 66 at 1800 moved
    // 3 and goes out.
    const Step steps[] = {
        {100, 41, false},  // moved too little
        {200, 50, false},  // too soon after the first report at 0 ms
        {600, 50, true},   {700, 70, false}, {1100, 69, true}, {1700, 67, false}, {1800, 66, true},
    };
    ReportTracker tracker;
    tracker.Due(kStart, 0);
    for (const Step& step : steps) {
        StationValues now = kStart;
        now.level = step.level;
        std::vector<Report> due = tracker.Due(now, step.atMs);
        std::vector<Report> expected;
        if (step.reported) expected.push_back({kNoteLevel, step.level});
        EXPECT_EQ(due, expected) << step.atMs;
    }
}

}  // namespace
}  // namespace tolmira::mmtty
