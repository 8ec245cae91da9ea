#include "test_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tolmira::audio {
namespace {

std::vector<float> Tone(double hz, double amplitude, size_t count) {
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / 8000.0));
    return out;
}

TEST(TestChannel, NoisePowerFollowsTheSnrIn3000Hz) {
    struct Case { double snrDb; };
    for (const Case c : {Case{-13.0}, Case{0.0}, Case{10.0}}) {
        std::vector<float> silence(400000, 0.0f);
        AddNoise(silence, 0.01, c.snrDb, 8000, 7);
        // In 3000 Hz of the 4000 Hz band: 3/4 of the noise.
        const double noiseIn3k = MeanPower(silence) * 3000.0 / 4000.0;
        EXPECT_NEAR(10.0 * std::log10(0.01 / noiseIn3k), c.snrDb, 0.05) << c.snrDb;
    }
}

TEST(TestChannel, TheSameSeedGivesTheSameNoise) {
    std::vector<float> a(1000, 0.0f), b(1000, 0.0f), c(1000, 0.0f);
    AddNoise(a, 1.0, 0.0, 8000, 42);
    AddNoise(b, 1.0, 0.0, 8000, 42);
    AddNoise(c, 1.0, 0.0, 8000, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(TestChannel, FadingKeepsTheMeanPowerAndVariesTheLevel) {
    struct Case { double spreadHz; double delayMs; };
    for (const Case c : {Case{0.5, 1.0}, Case{1.0, 2.0}, Case{10.0, 0.5}}) {
        const std::vector<float> in = Tone(1500.0, 0.5, 8000 * 100);
        const std::vector<float> out = TwoPathFading(in, 8000, c.spreadHz, c.delayMs, 11);
        EXPECT_NEAR(MeanPower(out) / MeanPower(in), 1.0, 0.25) << c.spreadHz;
        // Rayleigh fading: the power of 100 ms stretches ranges over far more than 10 dB.
        double lowest = 1e9, highest = 0.0;
        for (size_t start = 0; start + 800 <= out.size(); start += 800) {
            const double p = MeanPower(std::vector<float>(out.begin() + start, out.begin() + start + 800));
            lowest = std::min(lowest, p);
            highest = std::max(highest, p);
        }
        EXPECT_GT(10.0 * std::log10(highest / lowest), 15.0) << c.spreadHz;
    }
}

TEST(TestChannel, FadingIsReproducible) {
    const std::vector<float> in = Tone(1000.0, 0.5, 16000);
    EXPECT_EQ(TwoPathFading(in, 8000, 1.0, 2.0, 5), TwoPathFading(in, 8000, 1.0, 2.0, 5));
    EXPECT_NE(TwoPathFading(in, 8000, 1.0, 2.0, 5), TwoPathFading(in, 8000, 1.0, 2.0, 6));
}

TEST(TestChannel, Pcm16ScalesAndClips) {
    struct Case { float in; float scale; int16_t out; };
    const Case cases[] = {{0.5f, 1.0f, 16384}, {-0.5f, 0.5f, -8192}, {2.0f, 1.0f, 32767}, {-3.0f, 1.0f, -32768}, {0.0f, 1.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(ToPcm16({c.in}, c.scale)[0], c.out) << c.in;
}

}  // namespace
}  // namespace tolmira::audio
