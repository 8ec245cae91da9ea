/*
 * Checks HostMessageEffectOf. Only message 2027 is relayed. A wParam of 2 ends for every message
 * shown, the platform's close request included, while 0x10002 does not count as 2.
 */
#include "rtty_module/host_relay.h"

#include <gtest/gtest.h>

namespace tolmira::mirevan {
namespace {

TEST(MirevanHostMessages, OnlyTwentyTwentySevenIsRelayedAndWParamTwoAlwaysEnds) {
    struct Case {
        uint32_t message;
        uintptr_t wParam;
        HostMessageEffect effect;
    };
    constexpr uint32_t kClose = 0x0010;  // the platform's close request
    const Case cases[] = {
        {2027, 5, {true, false}},  {2027, 0, {true, false}},   {2027, 2, {true, true}},
        {2030, 2, {false, true}},  {2024, 2, {false, true}},   {2030, 5, {false, false}},
        {kClose, 0, {false, false}}, {kClose, 2, {false, true}}, {2026, 0x10002, {false, false}},
        {2027, 0x10002, {true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostMessageEffectOf(c.message, c.wParam), c.effect) << c.message << " wParam " << c.wParam;
    }
}

}  // namespace
}  // namespace tolmira::mirevan
