/*
 * Checks SamplePacer, which is started at a 32-bit millisecond count and then asked with Due how
 * many samples have fallen due since the last call. Over each call spacing, and across the count
 * wrapping, the total must be exactly the rate times the milliseconds passed.
 */
#include "engines/pump/sample_pacer.h"

#include <gtest/gtest.h>

namespace tolmira {
namespace {

TEST(SamplePacer, HandsOutTheRateWhateverTheCallPattern) {
    for (int rateHz : {8000, 8000 * 20}) {
        // 0xFFFFFC00 lies 1024 ms before the 32-bit count wraps, so start + t wraps partway
        // through the run.
        for (uint32_t start : {0u, 0xFFFFFC00u}) {
            for (uint32_t stepMs : {1u, 7u, 100u, 333u}) {
                SamplePacer pacer(rateHz, 500);
                pacer.Start(start);
                uint64_t total = 0;
                for (uint32_t t = stepMs; t <= 10000; t += stepMs) total += pacer.Due(start + t);
                // The last multiple of the step not above 10000 ms; a 333 ms step gives 9990 ms,
                // which must add up to 79920 samples at 8 kHz.
                uint64_t lastMs = 10000 / stepMs * stepMs;
                EXPECT_EQ(total, lastMs * rateHz / 1000) << rateHz << " " << start << " " << stepMs;
            }
        }
    }
}

TEST(SamplePacer, AHoldUpGivesOneBurstAndThePaceGoesOn) {
    SamplePacer pacer(8000, 500);
    pacer.Start(0);
    EXPECT_EQ(pacer.Due(100), 800u);
    // The call comes 5000 ms late, but only 500 ms of samples, 4000 at 8 kHz, are handed out; the
    // next 100 ms then gives a normal 800 again.
    EXPECT_EQ(pacer.Due(5100), 500u * 8);
    EXPECT_EQ(pacer.Due(5200), 800u);
}

}  // namespace
}  // namespace tolmira
