// The stand-in mmtty's live reception: its text goes out whole and in order, at the set pace,
// in characters the RTTY code carries, with its reports where they belong.
#include "standins/mmtty/live_reception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/mmtty_protocol.h"
#include "common/received_ring.h"
#include "common/rtty_traffic.h"

namespace tolmira::standin {
namespace {

// What a reception sends from fromMs on for durationMs, asked for at every tick and at the end.
std::vector<Notification> Continue(LiveReception& live, uint32_t fromMs, uint32_t durationMs) {
    std::vector<Notification> all;
    // t climbs one tick at a time. The request is clamped to fromMs + durationMs, so the end is
    // asked for once and the loop stops right after it. With a 200 ms tick and a 500 ms duration,
    // the calls fall at 200, 400 and 500. The unsigned sum may wrap past 2^32, which the wrap test
    // relies on.
    for (uint32_t t = live.TickMs();; t += live.TickMs()) {
        std::vector<Notification> due = live.Due(fromMs + std::min(t, durationMs));
        all.insert(all.end(), due.begin(), due.end());
        if (t >= durationMs) return all;
    }
}

std::vector<Notification> Receive(LiveReception& live, uint32_t startMs, uint32_t durationMs) {
    // Start's own notifications come first, then everything due up to startMs + durationMs.
    std::vector<Notification> all = live.Start(startMs);
    std::vector<Notification> rest = Continue(live, startMs, durationMs);
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

std::string TextOf(const std::vector<Notification>& notifications) {
    std::string text;
    for (const Notification& note : notifications) {
        // Only character notifications count. Reports are skipped, and each value is narrowed to a
        // char.
        if (note.code == mmtty::kNoteChar) text += static_cast<char>(note.value);
    }
    return text;
}

// The traffic lines, each followed by CR LF, repeated rounds times, to compare against what the
// reception sends.
std::string Lines(int rounds) {
    std::string text;
    for (int i = 0; i < rounds; ++i) {
        for (std::string_view line : RttyTraffic()) text += std::string(line) + "\r\n";
    }
    return text;
}

TEST(MmttyLiveReception, SendsItsLinesInOrderWithCrLfAndStartsAgain) {
    // Thirty seconds at 200 characters per second asks for up to 6000 characters. The ASSERT
    // requires more than two rounds, so matching both rounds at the start shows the lines begin
    // again from the first.
    LiveReception live(200);
    std::string text = TextOf(Receive(live, 0, 30000));
    std::string twice = Lines(2);
    ASSERT_GT(text.size(), twice.size());
    EXPECT_EQ(text.substr(0, twice.size()), twice);
}

TEST(MmttyLiveReception, SendsOnlyWhatTheRttyCodeCarriesAndMirevanPasses) {
    // Every character of one round must be in this set and admitted by Mirevan's filter, so
    // nothing sent is dropped on the way into the ring.
    const std::string carried = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -?:$!&#'().,;/\"\r\n";
    for (char c : Lines(1)) {
        EXPECT_NE(carried.find(c), std::string::npos) << "'" << c << "'";
        EXPECT_TRUE(AdmitsChar(CharFilter::Mirevan, static_cast<unsigned char>(c)));
    }
}

TEST(MmttyLiveReception, KeepsTheSetPaceAcrossTheCounterWrap) {
    struct Case {
        int rate;
        uint32_t startMs;
    };
    // Each rate must give exactly 20 × rate characters in 20 s. The starts 0xFFFFF000 and
    // 0xFFFFFFF0 put the millisecond counter's wrap inside the run, so the count must hold across
    // it.
    for (Case c : {Case{1, 0}, Case{6, 0xFFFFF000u}, Case{45, 123}, Case{1000, 0xFFFFFFF0u}}) {
        LiveReception live(c.rate);
        EXPECT_EQ(TextOf(Receive(live, c.startMs, 20000)).size(), 20u * c.rate) << c.rate;
    }
}

TEST(MmttyLiveReception, RatesOutsideTheRangeAreBroughtIn) {
    struct Case {
        int given;
        int used;
    };
    constexpr int kDefault = LiveReception::kDefaultCharsPerSecond;
    constexpr int kMax = LiveReception::kMaxCharsPerSecond;
    // Zero and negative rates fall back to the default, a rate above the maximum is clamped to it,
    // and 1 and the maximum are kept.
    for (Case c : {Case{0, kDefault}, Case{-3, kDefault}, Case{1, 1}, Case{kMax, kMax}, Case{kMax + 1, kMax}}) {
        EXPECT_EQ(LiveReception(c.given).CharsPerSecond(), c.used) << c.given;
    }
}

TEST(MmttyLiveReception, AHeldUpCallerGetsNoBacklogAndThePaceGoesOn) {
    // Started at 1000 and asked next at 61000: only 1 to 9 characters may come out instead of 360.
    // The following second then gives exactly 6, so the pace restarts from the late call.
    LiveReception live(6);
    live.Start(1000);
    // A minute late: 360 characters would be due.
    std::string burst = TextOf(live.Due(61000));
    EXPECT_GE(burst.size(), 1u);
    EXPECT_LT(burst.size(), 10u);
    EXPECT_EQ(TextOf(Continue(live, 61000, 1000)).size(), 6u);
}

TEST(MmttyLiveReception, ReportsTheModemAtStartAndTheLevelAfterEveryLine) {
    LiveReception live(100);
    // Start reports width, baud, mark, space and level in that order, and space minus mark equals
    // the width value.
    std::vector<Notification> start = live.Start(0);
    std::vector<uint32_t> codes;
    for (const Notification& note : start) codes.push_back(note.code);
    EXPECT_EQ(codes, (std::vector<uint32_t>{mmtty::kNoteWidth, mmtty::kNoteBaud, mmtty::kNoteMark,
                                            mmtty::kNoteSpace, mmtty::kNoteLevel}));
    // Tones a shift apart.
    EXPECT_EQ(start[3].value - start[2].value, start[0].value);

    // Over 20 s at 100 per second, every level report after Start's must follow a '\n' directly,
    // and each must lie in 0..100. There is one per line plus the one at start.
    std::vector<Notification> all = Receive(live, 0, 20000);
    std::vector<int32_t> levels;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].code != mmtty::kNoteLevel) continue;
        levels.push_back(all[i].value);
        EXPECT_GE(all[i].value, 0);
        EXPECT_LE(all[i].value, 100);
        if (i >= start.size()) {
            EXPECT_EQ(all[i - 1], (Notification{mmtty::kNoteChar, '\n'})) << i;
        }
    }
    std::string text = TextOf(all);
    EXPECT_EQ(levels.size(), 1 + std::count(text.begin(), text.end(), '\n'));
    // adjacent_find with not_equal_to finds the first neighbouring pair that differs; end() would
    // mean every level was the same.
    EXPECT_NE(std::adjacent_find(levels.begin(), levels.end(), std::not_equal_to<>()), levels.end());
}

}  // namespace
}  // namespace tolmira::standin
