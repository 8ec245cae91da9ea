#include "engines/pskcore/wave_status.h"

#include <gtest/gtest.h>

#include "common/pskcore_protocol.h"
#include "psk_module/engine_status.h"

namespace tolmira::pskcore {
namespace {

TEST(PskcoreWaveStatus, RefusalsOfTheCardGiveTheStatusThatNamesThem) {
    struct Case {
        uint32_t waveResult;
        int32_t status;
    };
    const Case cases[] = {
        {0, kStatusReceive},            // opened
        {2, kStatusBadDevice},          // no such card
        {32, kStatusBadFormat},         // 8000 Hz 16-bit mono refused
        {4, kStatusDeviceInUse},        // another program holds it
        {6, kStatusNoDriver},
        {7, kStatusMemory},
        {3, kStatusDriverFailed},
        {5, kStatusInvalidHandle},
        {8, kStatusNotSupported},
        {11, kStatusInvalidParameter},
        {1, kStatusUnknown},
        {33, kStatusStillPlaying},
        {99, kStatusUnknown},           // nothing the table knows
        {0xFFFFFFFFu, kStatusUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(StatusOfWaveResult(c.waveResult), c.status) << c.waveResult;
}

// Whatever the card answers, Faralon's box has a text for it.
TEST(PskcoreWaveStatus, EveryStatusGivenHasATextInFaralon) {
    for (uint32_t result = 0; result <= 40; ++result) {
        const int32_t status = StatusOfWaveResult(result);
        EXPECT_TRUE(psk::EngineStatusText(status).has_value()) << result << " gives " << status;
    }
}

}  // namespace
}  // namespace tolmira::pskcore
