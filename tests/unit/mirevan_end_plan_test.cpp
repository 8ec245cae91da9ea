/*
 * Checks, case by case, the plan PlanFor builds for each way an end can begin, and the exit code
 * ExitCodeFor derives from that begin together with whether a write failed. Each plan is compared
 * whole against its expected count of exit commands and its two flags. On failure the enum is
 * printed as an integer.
 */
#include "rtty_module/end_plan.h"

#include <gtest/gtest.h>

#include "common/exchange_file.h"

namespace tolmira::mirevan {
namespace {

// ByEnde and BySoundcardWatchdog expect two exit commands, the other four host-side ends expect
// one, and ByStartFailure expects none with both flags false.
TEST(MirevanEndPlan, EveryEndTellsTheProgramAndWritesSoundcardOffButAFailedStart) {
    struct Case {
        EndBegun begun;
        EndPlan plan;
    };
    const Case cases[] = {
        {EndBegun::ByHost, {1, true, true}},
        {EndBegun::ByWindowClose, {1, true, true}},
        {EndBegun::BySessionEnd, {1, true, true}},
        {EndBegun::ByThreadQuit, {1, true, true}},
        {EndBegun::ByEnde, {2, true, true}},
        {EndBegun::BySoundcardWatchdog, {2, true, true}},
        {EndBegun::ByStartFailure, {0, false, false}},
    };
    for (const Case& c : cases) {
        const EndPlan plan = PlanFor(c.begun);
        EXPECT_EQ(plan, c.plan) << static_cast<int>(c.begun) << ": " << plan.exitCommands << " exit commands";
    }
}

// A start failure gives kExitStartFailed whether or not a write also failed, so it outranks
// kExitExchangeFileUnwritable.
TEST(MirevanEndPlan, ExitCodeSaysWhetherTheStartOrAWriteFailed) {
    struct Case {
        EndBegun begun;
        bool writeFailed;
        int exitCode;
    };
    const Case cases[] = {
        {EndBegun::ByHost, false, 0},
        {EndBegun::BySoundcardWatchdog, false, 0},
        {EndBegun::ByHost, true, kExitExchangeFileUnwritable},
        {EndBegun::BySoundcardWatchdog, true, kExitExchangeFileUnwritable},
        {EndBegun::ByStartFailure, false, kExitStartFailed},
        {EndBegun::ByStartFailure, true, kExitStartFailed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExitCodeFor(c.begun, c.writeFailed), c.exitCode) << static_cast<int>(c.begun) << " " << c.writeFailed;
    }
}

}  // namespace
}  // namespace tolmira::mirevan
