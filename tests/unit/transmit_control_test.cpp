#include "engines/keying/transmit_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/recording_key_line.h"

namespace tolmira {
namespace {

using tolmira::testing::RecordingKeyLine;

// One thing that happens to a transmission, what the call returns and where it leaves the
// transmission and the line.
struct Step {
    enum Kind { Start, Given, PlayedOut, TimeUp, Release } kind;
    uint32_t atMs = 0;      // Start, TimeUp
    size_t written = 0;     // Given: of kAsked
    bool returns = false;   // Given returns nothing: false
    bool onAir = false;
    bool keyed = false;
};

constexpr size_t kAsked = 512;
constexpr uint32_t kLimitMs = 60000;

void RunSteps(TransmitControl& control, const RecordingKeyLine& line, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        bool returned = false;
        switch (s.kind) {
            case Step::Start: returned = control.Start(s.atMs); break;
            case Step::Given: control.Given(s.written, kAsked); break;
            case Step::PlayedOut: returned = control.PlayedOut(); break;
            case Step::TimeUp: returned = control.TimeUp(s.atMs); break;
            case Step::Release: returned = control.Release(); break;
        }
        EXPECT_EQ(returned, s.returns) << "step " << i;
        EXPECT_EQ(control.OnAir(), s.onAir) << "step " << i;
        EXPECT_EQ(line.Keyed(), s.keyed) << "step " << i;
    }
    // The line is only ever told of a change.
    for (size_t i = 1; i < line.changes.size(); ++i) EXPECT_NE(line.changes[i], line.changes[i - 1]) << i;
}

TEST(TransmitControl, KeyedAtTheFirstAudioAndReleasedOnceTheModemEndedAndTheCardPlayedItAll) {
    RecordingKeyLine line;
    TransmitControl control(line, true, kLimitMs);
    RunSteps(control, line,
             {
                 {.kind = Step::Start, .returns = true, .onAir = true, .keyed = false},
                 {.kind = Step::PlayedOut, .onAir = true, .keyed = false},
                 {.kind = Step::Given, .written = kAsked, .onAir = true, .keyed = true},
                 {.kind = Step::Start, .atMs = 10, .returns = false, .onAir = true, .keyed = true},
                 {.kind = Step::PlayedOut, .onAir = true, .keyed = true},  // sending idle
                 {.kind = Step::Given, .written = 100, .onAir = true, .keyed = true},  // the modem's last
                 {.kind = Step::TimeUp, .atMs = 300, .onAir = true, .keyed = true},
                 {.kind = Step::Given, .written = 0, .onAir = true, .keyed = true},
                 {.kind = Step::PlayedOut, .returns = true},
                 {.kind = Step::PlayedOut},
                 {.kind = Step::Given, .written = kAsked},  // a late buffer keys nothing
             });
    EXPECT_EQ(line.changes, (std::vector<bool>{true, false}));
}

TEST(TransmitControl, AStartDuringThePlayoutBeginsAnotherTransmissionOnTheLineStillKeyed) {
    RecordingKeyLine line;
    TransmitControl control(line);
    RunSteps(control, line,
             {
                 {.kind = Step::Start, .returns = true, .onAir = true},
                 {.kind = Step::Given, .written = 10, .onAir = true, .keyed = true},
                 {.kind = Step::Start, .returns = true, .onAir = true, .keyed = true},
                 {.kind = Step::PlayedOut, .onAir = true, .keyed = true},  // the new one is sending
                 {.kind = Step::Given, .written = 0, .onAir = true, .keyed = true},
                 {.kind = Step::PlayedOut, .returns = true},
             });
    EXPECT_EQ(line.changes, (std::vector<bool>{true, false}));
}

TEST(TransmitControl, AReleaseEndsATransmissionAtOnceWhereverItIs) {
    RecordingKeyLine line;
    TransmitControl control(line, true, kLimitMs);
    RunSteps(control, line,
             {
                 {.kind = Step::Release},
                 {.kind = Step::Start, .returns = true, .onAir = true},
                 {.kind = Step::Release, .returns = true},  // before any audio: never keyed
                 {.kind = Step::Start, .returns = true, .onAir = true},
                 {.kind = Step::Given, .written = kAsked, .onAir = true, .keyed = true},
                 {.kind = Step::Release, .returns = true},
                 {.kind = Step::Start, .returns = true, .onAir = true},
                 {.kind = Step::Given, .written = 3, .onAir = true, .keyed = true},
                 {.kind = Step::Release, .returns = true},  // during the playout
                 {.kind = Step::PlayedOut},
             });
    EXPECT_EQ(line.changes, (std::vector<bool>{true, false, true, false}));
}

TEST(TransmitControl, TheTimeLimitReleasesWithoutAStopCountedFromTheFirstStart) {
    const uint32_t start = 0xFFFFF000u;  // across the wrap of the millisecond counter
    RecordingKeyLine line;
    TransmitControl control(line, true, kLimitMs);
    RunSteps(control, line,
             {
                 {.kind = Step::Start, .atMs = start, .returns = true, .onAir = true},
                 {.kind = Step::Given, .written = 10, .onAir = true, .keyed = true},
                 // A start during the playout goes on with the same time on the air.
                 {.kind = Step::Start, .atMs = start + 1000, .returns = true, .onAir = true, .keyed = true},
                 {.kind = Step::Given, .written = kAsked, .onAir = true, .keyed = true},
                 {.kind = Step::TimeUp, .atMs = start + kLimitMs - 1, .onAir = true, .keyed = true},
                 {.kind = Step::TimeUp, .atMs = start + kLimitMs, .returns = true},
                 {.kind = Step::TimeUp, .atMs = start + 2 * kLimitMs},
             });

    RecordingKeyLine unlimitedLine;
    TransmitControl unlimited(unlimitedLine);
    RunSteps(unlimited, unlimitedLine,
             {
                 {.kind = Step::Start, .atMs = 0, .returns = true, .onAir = true},
                 {.kind = Step::Given, .written = kAsked, .onAir = true, .keyed = true},
                 {.kind = Step::TimeUp, .atMs = 0xFFFFFFFFu, .onAir = true, .keyed = true},
             });
}

TEST(TransmitControl, MonitorOnlyNeverGoesOnTheAirUntilAllowed) {
    RecordingKeyLine line;
    TransmitControl control(line, false, kLimitMs);
    RunSteps(control, line,
             {
                 {.kind = Step::Start},
                 {.kind = Step::Given, .written = kAsked},
                 {.kind = Step::TimeUp, .atMs = kLimitMs},
             });
    EXPECT_TRUE(line.changes.empty());
    control.Configure(true, kLimitMs);
    EXPECT_TRUE(control.Start(200));
}

}  // namespace
}  // namespace tolmira
