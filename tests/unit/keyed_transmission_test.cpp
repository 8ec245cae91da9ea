/*
 * Drives KeyedTransmission through scripted steps against a RecordingKeyLine that logs every key
 * change. After each step the test checks which line change happened, whether the transmission is
 * on the air, and whether it reports keyed. A Step holds an event and its millisecond time and,
 * for ticks, whether the modem and the sound output are still busy. RunSteps turns a tick into
 * TimeUp, followed by ModemDone and PlayedOut for whichever of the two has finished. The
 * TransmissionRules given at construction choose the keying point and the time limit, and their
 * third field enables keying at all.
 */
#include "engines/station/keyed_transmission.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolmira {
namespace {

class RecordingKeyLine final : public KeyLine {
public:
    // The last recorded value is the line's current state.
    void Key(bool keyed) override { changes.push_back(keyed); }
    std::vector<bool> changes;
};

// What a step did to the line.
enum class LineChange { None, Key, Release };

// Tick: the time limit, then the modem's and the output's state as a program sees them on a timer.
enum class Event { Start, Stop, Abort, Tick, TakingBlock };

struct Step {
    Event event;
    // atMs reaches only Start and TimeUp. modemActive and playing matter only for a Tick.
    uint32_t atMs;
    bool modemActive;
    bool playing;
    LineChange change;
    bool onAir;
};

void RunSteps(KeyedTransmission& transmission, RecordingKeyLine& line, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const size_t before = line.changes.size();
        switch (s.event) {
            case Event::Start: transmission.Start(s.atMs); break;
            case Event::Stop: transmission.Stop(); break;
            case Event::Abort: transmission.Release(); break;
            case Event::TakingBlock: transmission.TakingBlock(); break;
            case Event::Tick:
                transmission.TimeUp(s.atMs);
                // Within a tick the time limit is checked first, then the modem's end, then the
                // output's.
                if (!s.modemActive) transmission.ModemDone();
                if (!s.playing) transmission.PlayedOut();
                break;
        }
        LineChange change = LineChange::None;
        // Exactly one new call counts as a change. More than one fails the check below, and none
        // gives None.
        if (line.changes.size() == before + 1) change = line.changes.back() ? LineChange::Key : LineChange::Release;
        EXPECT_LE(line.changes.size(), before + 1) << "step " << i;
        EXPECT_EQ(change, s.change) << "step " << i;
        EXPECT_EQ(transmission.OnAir(), s.onAir) << "step " << i;
        // Keyed must match the last value written to the line, or be false if nothing has been
        // written.
        EXPECT_EQ(transmission.Keyed(), !line.changes.empty() && line.changes.back()) << "step " << i;
    }
}

constexpr uint32_t kLimitMs = 60000;
const TransmissionRules kAtStart{KeyingPoint::AtStart, kLimitMs, true};

TEST(KeyedTransmission, StopReleasesOnlyAfterTheModemAndTheCardAreDone) {
    RecordingKeyLine line;
    KeyedTransmission transmission(line, kAtStart);
    // Start keys at once and a second Start adds nothing. The Stop at 200 holds the key while the
    // modem or card is busy. The release comes at the 500 ms tick, the first with both done.
    RunSteps(transmission, line, {
                     {Event::Start, 0, false, false, LineChange::Key, true},
                     {Event::Start, 10, false, false, LineChange::None, true},
                     {Event::Tick, 100, true, true, LineChange::None, true},
                     {Event::Stop, 200, true, true, LineChange::None, true},
                     {Event::Tick, 300, true, true, LineChange::None, true},
                     {Event::Tick, 400, false, true, LineChange::None, true},
                     {Event::Tick, 500, false, false, LineChange::Release, false},
                     {Event::Tick, 600, false, false, LineChange::None, false},
                 });
}

TEST(KeyedTransmission, AbortReleasesAtOnceAndAStartWhileFinishingGoesOnSending) {
    RecordingKeyLine line;
    KeyedTransmission transmission(line, kAtStart);
    // An Abort while idle changes nothing. The Start at 150 cancels the pending Stop, so the idle
    // tick at 200 does not release. The later Abort releases at once although both are still busy.
    RunSteps(transmission, line, {
                     {Event::Abort, 0, false, false, LineChange::None, false},
                     {Event::Start, 0, false, false, LineChange::Key, true},
                     {Event::Stop, 100, true, true, LineChange::None, true},
                     {Event::Start, 150, true, true, LineChange::None, true},
                     {Event::Tick, 200, false, false, LineChange::None, true},  // sending idle again
                     {Event::Abort, 300, true, true, LineChange::Release, false},
                     {Event::Stop, 400, false, false, LineChange::None, false},
                 });
}

TEST(KeyedTransmission, TheTimeLimitReleasesEvenWithoutAStop) {
    RecordingKeyLine line;
    KeyedTransmission transmission(line, kAtStart);
    // start + kLimitMs - 1 wraps to 55903, and start + kLimitMs wraps to 55904. The release must
    // still come only at 55904, exactly 60000 ms later, so elapsed time is counted across the
    // wrap.
    const uint32_t start = 0xFFFFF000u;  // across the wrap of the millisecond counter
    RunSteps(transmission, line, {
                     {Event::Start, start, false, false, LineChange::Key, true},
                     {Event::Tick, start + kLimitMs - 1, true, true, LineChange::None, true},
                     {Event::Tick, start + kLimitMs, true, true, LineChange::Release, false},
                 });
}

TEST(KeyedTransmission, MonitorModeNeverKeys) {
    RecordingKeyLine line;
    // The third rule field is false, so Start neither keys nor puts the transmission on the air.
    KeyedTransmission transmission(line, {KeyingPoint::AtStart, kLimitMs, false});
    RunSteps(transmission, line, {
                     {Event::Start, 0, false, false, LineChange::None, false},
                     {Event::Tick, 100, true, true, LineChange::None, false},
                 });
}

// PSKCore.dll's rule: on the air from the start, keyed only once the output takes audio, and with
// no time limit; a start during the playout goes on without a new key.
TEST(KeyedTransmission, KeyedAtTheFirstBlockAndHeldThroughARestartDuringPlayout) {
    RecordingKeyLine line;
    KeyedTransmission transmission(line, {KeyingPoint::AtFirstBlock, 0, true});
    // The tick at 0xFFFFFFF0 ms would exceed any limit measured from 0, so its releasing nothing
    // shows that a zero limit means none. The Start at 50, while the output is still playing,
    // keeps the key held until the second Stop's idle tick.
    RunSteps(transmission, line, {
                     {Event::TakingBlock, 0, false, false, LineChange::None, false},
                     {Event::Start, 0, false, false, LineChange::None, true},
                     {Event::TakingBlock, 10, true, true, LineChange::Key, true},
                     {Event::TakingBlock, 20, true, true, LineChange::None, true},
                     {Event::Tick, 0xFFFFFFF0u, true, true, LineChange::None, true},
                     {Event::Stop, 30, true, true, LineChange::None, true},
                     {Event::Tick, 40, false, true, LineChange::None, true},
                     {Event::Start, 50, true, true, LineChange::None, true},
                     {Event::Stop, 60, true, true, LineChange::None, true},
                     {Event::Tick, 70, false, false, LineChange::Release, false},
                 });
}

}  // namespace
}  // namespace tolmira
