#include "modems/audio/hf_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "modems/audio/noise_channel.h"

namespace tolmira::audio {
namespace {

constexpr int kRateHz = 8000;

std::vector<float> Tone(double hz, double amplitude, size_t count) {
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / kRateHz));
    return out;
}

std::vector<float> WhiteNoise(size_t count, uint64_t seed) {
    std::vector<float> out(count, 0.0f);
    AddNoise(out, 1.0, 0.0, kRateHz, seed);
    return out;
}

// The tone's frequency from its phase's progress over the whole signal.
double MeasuredHz(const std::vector<float>& x, double nearHz) {
    std::complex<double> previous = 0.0, turn = 0.0;
    constexpr size_t kBlock = 80;  // 10 ms: unambiguous within 50 Hz
    for (size_t start = 0; start + kBlock <= x.size(); start += kBlock) {
        std::complex<double> sum = 0.0;
        for (size_t i = start; i < start + kBlock; ++i) sum += static_cast<double>(x[i]) * std::polar(1.0, -2.0 * std::numbers::pi * nearHz * i / kRateHz);
        if (start > 0) turn += sum * std::conj(previous);
        previous = sum;
    }
    return nearHz + std::arg(turn) / (2.0 * std::numbers::pi * kBlock / kRateHz);
}

TEST(HfChannel, PresetsCarryTheirPublishedSpreadAndDelay) {
    struct Case { const char* name; double spreadHz; double delayMs; };
    const Case cases[] = {{"good", 0.1, 0.5},          {"moderate", 0.5, 1.0},      {"poor", 1.0, 2.0},
                          {"flutter", 10.0, 0.5},      {"low-disturbed", 10.0, 6.0}, {"mid-quiet", 0.1, 0.5},
                          {"mid-nvis", 1.0, 7.0},      {"high-disturbed", 30.0, 7.0}};
    for (const Case& c : cases) {
        const PathProfile* p = FindPathProfile(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->spreadHz, c.spreadHz) << c.name;
        EXPECT_EQ(p->delayMs, c.delayMs) << c.name;
    }
    EXPECT_EQ(FindPathProfile("Poor"), nullptr);
    EXPECT_EQ(PathProfiles().size(), 14u);
}

// Each tap is a complex Gaussian of unit power: its envelope is Rayleigh, so its power lies below a
// fraction q of the mean with probability 1 - exp(-q); and its spectrum is Gaussian, so its
// autocorrelation falls as exp(-2 pi^2 sigma^2 tau^2).
TEST(HfChannel, EachTapIsRayleighWithAGaussianDopplerSpectrum) {
    struct Case { double sigmaHz; uint64_t seed; };
    const Case cases[] = {{0.5, 2}, {5.0, 3}, {15.0, 4}};
    for (const Case& c : cases) {
        // Long enough for every case to see some ten thousand independent fades.
        const int rateHz = static_cast<int>(std::max(200.0, 40.0 * c.sigmaHz));
        const size_t count = static_cast<size_t>(5000.0 / c.sigmaHz * rateHz);
        DopplerTap tap(rateHz, c.sigmaHz, c.seed);
        std::vector<std::complex<double>> g(count);
        for (auto& v : g) v = tap.Next();

        double power = 0.0;
        size_t below10dB = 0, below20dB = 0;
        for (const auto& v : g) {
            const double p = std::norm(v);
            power += p;
            below10dB += p < 0.1;
            below20dB += p < 0.01;
        }
        power /= static_cast<double>(count);
        EXPECT_NEAR(power, 1.0, 0.05) << c.sigmaHz;
        EXPECT_NEAR(static_cast<double>(below10dB) / count, 1.0 - std::exp(-0.1), 0.01) << c.sigmaHz;
        EXPECT_NEAR(static_cast<double>(below20dB) / count, 1.0 - std::exp(-0.01), 0.003) << c.sigmaHz;

        // Where the autocorrelation should have fallen to one half.
        const double tauS = std::sqrt(std::log(2.0) / (2.0 * std::numbers::pi * std::numbers::pi * c.sigmaHz * c.sigmaHz));
        const size_t lag = static_cast<size_t>(std::lround(tauS * rateHz));
        std::complex<double> r = 0.0;
        for (size_t i = 0; i + lag < count; ++i) r += g[i + lag] * std::conj(g[i]);
        const double rho = r.real() / static_cast<double>(count - lag) / power;
        const double tau = static_cast<double>(lag) / rateHz;
        const double sigmaMeasured = std::sqrt(-std::log(rho) / (2.0 * std::numbers::pi * std::numbers::pi * tau * tau));
        EXPECT_NEAR(sigmaMeasured / c.sigmaHz, 1.0, 0.1) << c.sigmaHz;
    }
}

// White noise through the path: cross-correlating the output with the input over windows short
// against the fading shows each path at its own lag. At an even lag only the path's in-phase part
// appears (the Hilbert transformer's taps are odd), so the mean square there is half the path's
// share of the power: each of two equal paths carries half.
TEST(HfChannel, TwoPathsOfEqualMeanPowerTheSecondAtItsDelay) {
    struct Case { const char* name; size_t delaySamples; };
    const Case cases[] = {{"poor", 16}, {"mid-nvis", 56}, {"flutter", 4}};
    for (const Case& c : cases) {
        const PathProfile& path = *FindPathProfile(c.name);
        const std::vector<float> in = WhiteNoise(static_cast<size_t>(kRateHz) * 120, 7);
        const std::vector<float> out = ThroughPath(in, kRateHz, path, 8);
        EXPECT_NEAR(MeanPower(out) / MeanPower(in), 1.0, 0.1) << c.name;

        constexpr size_t kWindow = 100;
        constexpr size_t kLags = 64;
        std::vector<double> meanSquare(kLags, 0.0);
        size_t windows = 0;
        for (size_t start = kLags; start + kWindow <= in.size(); start += kWindow, ++windows) {
            for (size_t k = 0; k < kLags; k += 2) {
                double cross = 0.0, energy = 0.0;
                for (size_t n = start; n < start + kWindow; ++n) {
                    cross += static_cast<double>(out[n]) * in[n - k];
                    energy += static_cast<double>(in[n - k]) * in[n - k];
                }
                meanSquare[k] += (cross / energy) * (cross / energy);
            }
        }
        size_t strongest = 2;
        for (size_t k = 2; k < kLags; k += 2) {
            meanSquare[k] /= static_cast<double>(windows);
            if (meanSquare[k] > meanSquare[strongest]) strongest = k;
        }
        meanSquare[0] /= static_cast<double>(windows);
        EXPECT_EQ(strongest, c.delaySamples) << c.name;
        EXPECT_NEAR(2.0 * meanSquare[0], 0.5, 0.1) << c.name;
        EXPECT_NEAR(2.0 * meanSquare[c.delaySamples], 0.5, 0.1) << c.name;
    }
}

TEST(HfChannel, StreamingInAnyBlocksGivesTheWholeSignalsResult) {
    const PathProfile& path = *FindPathProfile("poor");
    const std::vector<float> in = Tone(1500.0, 0.5, 20000);
    const std::vector<float> whole = ThroughPath(in, kRateHz, path, 5);

    std::vector<float> streamed(in);
    streamed.resize(in.size() + WattersonChannel::kLagSamples, 0.0f);
    WattersonChannel channel(kRateHz, path, 5);
    size_t done = 0;
    for (size_t block = 1; done < streamed.size(); block = block * 3 % 997 + 1) {
        const size_t n = std::min(block, streamed.size() - done);
        channel.Process(streamed.data() + done, n);
        done += n;
    }
    streamed.erase(streamed.begin(), streamed.begin() + WattersonChannel::kLagSamples);
    EXPECT_EQ(streamed, whole);
    EXPECT_NE(ThroughPath(in, kRateHz, path, 6), whole);
}

TEST(HfChannel, ClockErrorScalesTonesAndDuration) {
    struct Case { double ppm; };
    const Case cases[] = {{300.0}, {-300.0}, {10000.0}};
    for (const Case& c : cases) {
        const std::vector<float> in = Tone(1000.0, 0.5, static_cast<size_t>(kRateHz) * 10);
        const std::vector<float> out = ShiftClock(in, c.ppm);
        const double scale = 1.0 + c.ppm * 1e-6;
        EXPECT_NEAR(MeasuredHz(out, 1000.0), 1000.0 * scale, 0.02) << c.ppm;
        EXPECT_NEAR(static_cast<double>(out.size()), in.size() / scale, 1.0) << c.ppm;
    }
}

TEST(HfChannel, StaticCrashesComeAtTheirRateWellAboveTheNoise) {
    std::vector<float> band(static_cast<size_t>(kRateHz) * 600, 0.0f);
    AddStatic(band, kRateHz, 100.0, 30.0, 9);
    // Count the crashes as the 5 ms stretches that start loud after a quiet one.
    size_t crashes = 0;
    bool loud = false;
    double peak = 0.0;
    for (size_t start = 0; start + 40 <= band.size(); start += 40) {
        const double p = MeanPower(std::vector<float>(band.begin() + start, band.begin() + start + 40));
        peak = std::max(peak, p);
        if (p > 1.0 && !loud) ++crashes;
        loud = p > 1e-3;
    }
    // 300 expected; a Poisson count lies within 4 standard deviations (about 70).
    EXPECT_NEAR(static_cast<double>(crashes), 300.0, 70.0);
    EXPECT_GT(peak, 30.0);
    EXPECT_LT(MeanPower(band), 1.0);  // short bursts: little energy on the whole
}

TEST(HfChannel, CarrierAndClipping) {
    std::vector<float> band(static_cast<size_t>(kRateHz), 0.0f);
    AddCarrier(band, kRateHz, 1560.0, 0.25);
    EXPECT_NEAR(MeanPower(band), 0.25, 0.005);
    EXPECT_NEAR(MeasuredHz(band, 1555.0), 1560.0, 0.05);

    struct Case { float in; float out; };
    std::vector<float> x;
    const Case cases[] = {{0.2f, 0.2f}, {0.7f, 0.5f}, {-0.9f, -0.5f}, {-0.5f, -0.5f}};
    for (const Case& c : cases) x.push_back(c.in);
    Clip(x, 0.5);
    for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(x[i], cases[i].out) << cases[i].in;
}

}  // namespace
}  // namespace tolmira::audio
