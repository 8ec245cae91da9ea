/*
 * Tests Spectrum, which takes 16-bit audio through Push and reports per-bin levels through Read on
 * a scale where a full-scale tone reads 98 or more and no bin exceeds 100. ToneWithNoise makes the
 * signals: a sine at 8000 samples a second plus seeded uniform noise, so every run sees the same
 * samples. The tests check where a tone lands, how high floor and tone read, that Read writes only
 * the bins asked for, and that averaging frames narrows the floor's spread.
 */
#include "modems/audio/display_fft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace tolmira::audio {
namespace {

std::vector<int16_t> ToneWithNoise(double hz, double amplitude, double noiseRms, size_t count) {
    // The fixed seed makes the noise, and so every expected value, repeat from run to run.
    std::mt19937 engine(3);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<int16_t> out(count);
    // Uniform noise of rms r has range +-r*sqrt(3).
    for (size_t i = 0; i < count; ++i) {
        // A 3000 tone plus noise peaking near 520 stays well inside int16_t.
        out[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / 8000.0) +
                                                  noiseRms * std::sqrt(3.0) * uniform(engine)));
    }
    return out;
}

TEST(Spectrum, AToneLandsInItsBin) {
    struct Case { int bin; };
    for (const Case c : {Case{64}, Case{384}, Case{900}}) {
        // Tones sit exactly on a bin's centre, the bin index times kBinHz, so the peak should fall
        // in that bin.
        const std::vector<int16_t> audio = ToneWithNoise(c.bin * Spectrum::kBinHz, 3000.0, 300.0, 8000);
        Spectrum spectrum;
        spectrum.Push(audio.data(), audio.size());
        std::vector<int32_t> bins(1024, -1);
        // Only bins 1 to 1023 are asked for; bin 0 keeps its -1 marker to show Read left it alone.
        spectrum.Read(bins.data(), 1, 1023);
        EXPECT_EQ(bins[0], -1);
        const auto peak = std::max_element(bins.begin() + 1, bins.end()) - bins.begin();
        EXPECT_EQ(peak, c.bin);
        // Noise of rms 300 (-41 dB full scale) spread over 4000 Hz lies low on the scale.
        std::vector<int32_t> floor(bins.begin() + 1, bins.end());
        // The median of the 1023 bins ignores the tone's single bin and so measures the noise
        // floor.
        std::nth_element(floor.begin(), floor.begin() + floor.size() / 2, floor.end());
        EXPECT_GT(floor[floor.size() / 2], 5);
        EXPECT_LT(floor[floor.size() / 2], 30);
        EXPECT_GT(bins[c.bin], floor[floor.size() / 2] + 40);
        EXPECT_LE(bins[c.bin], 100);
    }
}

TEST(Spectrum, AFullScaleToneReadsNearTheTop) {
    const std::vector<int16_t> audio = ToneWithNoise(256 * Spectrum::kBinHz, 32000.0, 0.0, 4096);
    Spectrum spectrum;
    spectrum.Push(audio.data(), audio.size());
    int32_t bins[1024] = {};
    // Equal first and last bins fetch exactly one bin.
    spectrum.Read(bins, 256, 256);
    EXPECT_GE(bins[256], 98);
}

TEST(Spectrum, WritesOnlyTheBinsAsked) {
    const std::vector<int16_t> audio = ToneWithNoise(1000.0, 3000.0, 300.0, 4096);
    Spectrum spectrum;
    spectrum.Push(audio.data(), audio.size());
    std::vector<int32_t> bins(1024, -7);
    spectrum.Read(bins.data(), 200, 300);
    for (int i = 0; i < 1024; ++i) {
        if (i < 200 || i > 300) EXPECT_EQ(bins[i], -7) << i;
        else EXPECT_NE(bins[i], -7) << i;
    }
}

// Averaging over frames steadies the noise floor: the spread of the bins shrinks.
TEST(Spectrum, AveragingSmoothsTheNoiseFloor) {
    // Zero tone amplitude leaves only noise of rms 1000, four seconds of it, enough frames to
    // average 16.
    const std::vector<int16_t> audio = ToneWithNoise(1000.0, 0.0, 1000.0, 8000 * 4);
    auto spread = [&](int frames) {
        Spectrum spectrum;
        spectrum.SetAveraging(frames);
        spectrum.Push(audio.data(), audio.size());
        std::vector<int32_t> bins(1024);
        spectrum.Read(bins.data(), 100, 900);
        const auto [low, high] = std::minmax_element(bins.begin() + 100, bins.begin() + 901);
        return *high - *low;
    };
    // Averaging 16 frames must at least halve the spread seen with no averaging.
    EXPECT_LT(spread(16), spread(1) / 2);
}

}  // namespace
}  // namespace tolmira::audio
