/*
 * Checks SamplePacer at 8000 samples per second. It hands out 8 samples per elapsed millisecond
 * whatever the call spacing, also with a start 1024 ms before the counter wraps. A late call is
 * capped at kMaxBurstMs worth of samples, and the pace then continues.
 */
#include "engines/mmtty/sample_pacer.h"

#include <gtest/gtest.h>

namespace tolmira::mmtty {
namespace {

TEST(MmttySamplePacer, HandsOutTheRateWhateverTheCallPattern) {
    for (uint32_t start : {0u, 0xFFFFFC00u}) {
        for (uint32_t stepMs : {1u, 7u, 100u, 333u}) {
            SamplePacer pacer(8000);
            pacer.Start(start);
            uint64_t total = 0;
            for (uint32_t t = stepMs; t <= 10000; t += stepMs) total += pacer.Due(start + t);
            uint32_t lastMs = 10000 / stepMs * stepMs;
            EXPECT_EQ(total, lastMs * 8ull) << start << " " << stepMs;
        }
    }
}

TEST(MmttySamplePacer, AHoldUpGivesOneBurstAndThePaceGoesOn) {
    SamplePacer pacer(8000);
    pacer.Start(0);
    EXPECT_EQ(pacer.Due(100), 800u);
    EXPECT_EQ(pacer.Due(5100), SamplePacer::kMaxBurstMs * 8u);
    EXPECT_EQ(pacer.Due(5200), 800u);
}

}  // namespace
}  // namespace tolmira::mmtty
