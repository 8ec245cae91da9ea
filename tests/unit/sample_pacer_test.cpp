#include "engines/station/sample_pacer.h"

#include <gtest/gtest.h>

namespace tolmira {
namespace {

// The RTTY program's pace: after a hold-up, at most half a second at once.
constexpr uint32_t kMaxBurstMs = 500;

TEST(MmttySamplePacer, HandsOutTheRateWhateverTheCallPattern) {
    for (uint32_t start : {0u, 0xFFFFFC00u}) {
        for (uint32_t stepMs : {1u, 7u, 100u, 333u}) {
            SamplePacer pacer(8000, kMaxBurstMs, kMaxBurstMs * 8);
            pacer.Start(start);
            uint64_t total = 0;
            for (uint32_t t = stepMs; t <= 10000; t += stepMs) total += pacer.Due(start + t);
            uint32_t lastMs = 10000 / stepMs * stepMs;
            EXPECT_EQ(total, lastMs * 8ull) << start << " " << stepMs;
        }
    }
}

TEST(MmttySamplePacer, AHoldUpGivesOneBurstAndThePaceGoesOn) {
    SamplePacer pacer(8000, kMaxBurstMs, kMaxBurstMs * 8);
    pacer.Start(0);
    EXPECT_EQ(pacer.Due(100), 800u);
    EXPECT_EQ(pacer.Due(5100), kMaxBurstMs * 8u);
    EXPECT_EQ(pacer.Due(5200), 800u);
}

// PSKCore.dll's pace: SPEED times real time, and after a stall of over a second one block, not
// the whole backlog.
TEST(PskcoreSamplePacer, RunsAtItsSpeedAndGoesOnFromAStallWithOneBlock) {
    constexpr int kSpeed = 4;
    SamplePacer pacer(8000 * kSpeed, 1000, 256);
    pacer.Start(0);
    EXPECT_EQ(pacer.Due(10), 320u);
    EXPECT_EQ(pacer.Due(1010), 32000u);
    EXPECT_EQ(pacer.Due(2011), 256u);
    EXPECT_EQ(pacer.Due(2021), 320u);
}

}  // namespace
}  // namespace tolmira
