/*
 * Checks the noise level and seeding of AddNoise on silent buffers, and the scaling and clipping
 * of ToPcm16.
 */
#include "modems/audio/noise_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tolmira::audio {
namespace {

TEST(NoiseChannel, NoisePowerFollowsTheSnrIn3000Hz) {
    struct Case { double snrDb; };
    const Case cases[] = {{-13.0}, {0.0}, {10.0}};
    for (const Case& c : cases) {
        // 400000 samples keep the measured mean power steady enough for a 0.05 dB tolerance. At 0
        // dB SNR, the whole 4000 Hz band must hold 0.01 * 4 / 3 = 0.0133.
        std::vector<float> silence(400000, 0.0f);
        AddNoise(silence, 0.01, c.snrDb, 8000, 7);
        // In 3000 Hz of the 4000 Hz band: 3/4 of the noise.
        const double noiseIn3k = MeanPower(silence) * 3000.0 / 4000.0;
        EXPECT_NEAR(10.0 * std::log10(0.01 / noiseIn3k), c.snrDb, 0.05) << c.snrDb;
    }
}

TEST(NoiseChannel, TheSameSeedGivesTheSameNoise) {
    std::vector<float> a(1000, 0.0f), b(1000, 0.0f), c(1000, 0.0f);
    AddNoise(a, 1.0, 0.0, 8000, 42);
    AddNoise(b, 1.0, 0.0, 8000, 42);
    AddNoise(c, 1.0, 0.0, 8000, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(NoiseChannel, Pcm16ScalesAndClips) {
    struct Case { float in; float scale; int16_t out; };
    // 0.5 maps to 0.5 * 32768 = 16384, and -0.5 at scale 0.5 maps to -8192. Values beyond the
    // int16 range stop at 32767 and -32768.
    const Case cases[] = {{0.5f, 1.0f, 16384}, {-0.5f, 0.5f, -8192}, {2.0f, 1.0f, 32767}, {-3.0f, 1.0f, -32768}, {0.0f, 1.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(ToPcm16({c.in}, c.scale)[0], c.out) << c.in;
}

}  // namespace
}  // namespace tolmira::audio
