// Mirevan with the stand-in mmtty in its live mode, as a demonstration runs it: the stand-in's
// lines reach the host through the ring whole and in order, its reports land under their
// "TXM_" keys, and the host still ends both at once.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "common/mmtty_protocol.h"
#include "common/rtty_traffic.h"
#include "rtty_module/mmtty_link.h"
#include "standins/mmtty/live_reception.h"
#include "tests/system/support/mirevan_stage.h"
#include "tools/host/ring_follower.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;
constexpr DWORD kTextWaitMs = 20000;
// Fast enough for a short test, slow enough that the host's polls never fall 50 characters behind:
// at 100 a second the ring held half a second, and on a busy machine the test's reader was starved
// that long and read slots already written over (measured with two cores fully taken).
constexpr int kCharsPerSecond = 30;
constexpr size_t kLinesToSee = 4;

TEST(MirevanLive, StandInTextAndReportsReachTheHost) {
    MirevanStage mirevan;
    mirevan.MakeStandInLive(kCharsPerSecond);
    mirevan.Start();

    std::string expected;
    for (size_t i = 0; i < kLinesToSee; ++i) expected += std::string(RttyTraffic()[i]) + "\r\n";
    // What the stand-in reports, by key: the set-up values, and every level it may report.
    standin::LiveReception model(kCharsPerSecond);
    std::map<std::string, std::string> setUp;
    std::set<std::string> levels;
    for (const standin::Notification& note : model.Start(0)) {
        setUp[mirevan::RuleForNotification(note.code).key] = std::to_string(note.value);
    }
    for (uint32_t t = 0; t < 60000; t += model.TickMs()) {
        for (const standin::Notification& note : model.Due(t)) {
            if (note.code == mmtty::kNoteLevel) levels.insert(std::to_string(note.value));
        }
    }

    host::RingFollower ring(mirevan.Exchange());
    std::string text;
    std::set<std::string> levelsSeen;
    bool complete = host::WaitUntil(
        [&] {
            for (int32_t code : ring.Poll()) text += static_cast<char>(code);
            levelsSeen.insert(mirevan.Rtty(mirevan::kTxmLevel));
            return text.size() >= expected.size();
        },
        kTextWaitMs);
    ASSERT_TRUE(complete) << "received only: " << text;
    EXPECT_EQ(text.substr(0, expected.size()), expected);

    for (const auto& [key, value] : setUp) {
        // Waited for, not read once: a read can catch the file while Mirevan rewrites it.
        if (key != mirevan::kTxmLevel) {
            EXPECT_TRUE(mirevan.WaitForRtty(key.c_str(), value, kWaitMs)) << key << " " << mirevan.Rtty(key.c_str());
        }
    }
    levelsSeen.erase("(missing)");
    EXPECT_GE(levelsSeen.size(), 2u) << "the level never changed";
    for (const std::string& level : levelsSeen) EXPECT_TRUE(levels.count(level)) << level;

    mirevan.PostHost(2030, 2);
    EXPECT_TRUE(mirevan.WaitForAllEnded(kWaitMs)) << "Mirevan or the stand-in still runs";
    EXPECT_EQ(mirevan.StandInRecordValue("live"), std::to_string(kCharsPerSecond));
}

}  // namespace
}  // namespace tolmira::testing
