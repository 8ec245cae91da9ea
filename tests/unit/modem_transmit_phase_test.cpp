// Both modems' transmitters go through the same phases for the same calls, so that one keying
// lifecycle in the engines serves them both.
#include <gtest/gtest.h>

#include "modems/audio/transmit_phase.h"
#include "modems/psk31/psk31_modem.h"
#include "modems/rtty/rtty_modem.h"

namespace tolmira {
namespace {

using audio::TransmitPhase;

constexpr size_t kMinute = 60 * 8000;

// Renders until the transmission ends or limit samples have gone; returns how many went.
template <typename Transmitter>
size_t RenderAll(Transmitter& transmitter, size_t limit) {
    int16_t block[256];
    size_t total = 0;
    while (total < limit) {
        const size_t n = transmitter.Render(block, std::size(block));
        total += n;
        if (n < std::size(block)) break;
    }
    return total;
}

template <typename Transmitter>
class Psk31AndRttyTransmitters : public ::testing::Test {};

using Transmitters = ::testing::Types<psk31::Transmitter, rtty::Transmitter>;
TYPED_TEST_SUITE(Psk31AndRttyTransmitters, Transmitters);

TYPED_TEST(Psk31AndRttyTransmitters, StopFinishesWhatIsQueuedThenIdle) {
    TypeParam transmitter;
    EXPECT_EQ(transmitter.CurrentPhase(), TransmitPhase::Idle);
    EXPECT_EQ(RenderAll(transmitter, kMinute), 0u);
    transmitter.Start();
    EXPECT_EQ(transmitter.CurrentPhase(), TransmitPhase::Sending);
    transmitter.Queue("CQ");
    EXPECT_EQ(RenderAll(transmitter, 8192), 8192u);  // idles on until told to stop
    EXPECT_EQ(transmitter.CurrentPhase(), TransmitPhase::Sending);
    transmitter.Stop();
    EXPECT_EQ(transmitter.CurrentPhase(), TransmitPhase::Finishing);
    EXPECT_LT(RenderAll(transmitter, kMinute), kMinute);
    EXPECT_EQ(transmitter.CurrentPhase(), TransmitPhase::Idle);
}

TYPED_TEST(Psk31AndRttyTransmitters, AbortFinishesWithinMilliseconds) {
    TypeParam transmitter;
    transmitter.Start();
    transmitter.Queue("a long text that an abort never sends");
    RenderAll(transmitter, 4096);
    transmitter.Abort();
    EXPECT_EQ(transmitter.CurrentPhase(), TransmitPhase::Finishing);
    EXPECT_LE(RenderAll(transmitter, kMinute), 80u);  // 10 ms
    EXPECT_EQ(transmitter.CurrentPhase(), TransmitPhase::Idle);
}

}  // namespace
}  // namespace tolmira
