/*
 * Drives TxControl through scripted Start, Stop, Abort and Tick calls and checks, after each one,
 * the PTT action returned and whether the transmitter is keyed. Stop defers the release until a
 * Tick finds both the modem and the sound card idle. Abort releases at once, the time limit
 * releases without any Stop, and a control built with false never keys.
 */
#include "engines/mmtty/tx_control.h"

#include <gtest/gtest.h>

namespace tolmira::mmtty {
namespace {

enum class Event { Start, Stop, Abort, Tick };

// Holds one call and its expected outcome. modemActive and playing reach only Tick, and atMs
// reaches only Start and Tick.
struct Step {
    Event event;
    uint32_t atMs;
    bool modemActive;
    bool playing;
    PttAction action;
    bool keyed;
};

void RunSteps(TxControl& control, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        PttAction action = s.event == Event::Start ? control.Start(s.atMs)
                           : s.event == Event::Stop ? control.Stop()
                           : s.event == Event::Abort ? control.Abort()
                                                     : control.Tick(s.atMs, s.modemActive, s.playing);
        EXPECT_EQ(action, s.action) << "step " << i;
        EXPECT_EQ(control.Keyed(), s.keyed) << "step " << i;
    }
}

constexpr uint32_t kLimitMs = 60000;

TEST(MmttyTxControl, StopReleasesOnlyAfterTheModemAndTheCardAreDone) {
    // A second Start while keyed asks for nothing more. After Stop, the release waits for the Tick
    // where playing has also dropped, and it is reported only once.
    TxControl control(true, kLimitMs);
    RunSteps(control, {
                     {Event::Start, 0, false, false, PttAction::Key, true},
                     {Event::Start, 10, false, false, PttAction::None, true},
                     {Event::Tick, 100, true, true, PttAction::None, true},
                     {Event::Stop, 200, true, true, PttAction::None, true},
                     {Event::Tick, 300, true, true, PttAction::None, true},
                     {Event::Tick, 400, false, true, PttAction::None, true},
                     {Event::Tick, 500, false, false, PttAction::Release, false},
                     {Event::Tick, 600, false, false, PttAction::None, false},
                 });
}

TEST(MmttyTxControl, AbortReleasesAtOnceAndAStartWhileFinishingGoesOnSending) {
    TxControl control(true, kLimitMs);
    // Abort when nothing is keyed returns None. A Start after Stop resumes sending, so the idle
    // Tick at 200 no longer releases. Abort then releases even though the modem and card are still
    // busy.
    RunSteps(control, {
                     {Event::Abort, 0, false, false, PttAction::None, false},
                     {Event::Start, 0, false, false, PttAction::Key, true},
                     {Event::Stop, 100, true, true, PttAction::None, true},
                     {Event::Start, 150, true, true, PttAction::None, true},
                     {Event::Tick, 200, false, false, PttAction::None, true},  // sending idle again
                     {Event::Abort, 300, true, true, PttAction::Release, false},
                     {Event::Stop, 400, false, false, PttAction::None, false},
                 });
}

TEST(MmttyTxControl, TheTimeLimitReleasesEvenWithoutAStop) {
    TxControl control(true, kLimitMs);
    // start + kLimitMs wraps to 55904, which is numerically below start. That Tick still releases
    // at exactly 60000 ms elapsed, while the one a millisecond earlier does not.
    const uint32_t start = 0xFFFFF000u;  // across the wrap of the millisecond counter
    RunSteps(control, {
                     {Event::Start, start, false, false, PttAction::Key, true},
                     {Event::Tick, start + kLimitMs - 1, true, true, PttAction::None, true},
                     {Event::Tick, start + kLimitMs, true, true, PttAction::Release, false},
                 });
}

TEST(MmttyTxControl, MonitorModeNeverKeys) {
    TxControl control(false, kLimitMs);
    RunSteps(control, {
                     {Event::Start, 0, false, false, PttAction::None, false},
                     {Event::Tick, 100, true, true, PttAction::None, false},
                 });
}

}  // namespace
}  // namespace tolmira::mmtty
