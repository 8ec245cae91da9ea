/*
 * Checks a simulated band of PSK stations over noise. SimulatedPskBand is built from a station
 * list, a noise RMS and a seed. Listen pulls a stretch of its audio through Fill, and Receive
 * decodes that audio with a psk31 Receiver tuned to one frequency. The band keeps state across
 * Fill calls, which the drift test relies on when it reads StationHz after more listening.
 */
#include "engines/pskcore/simulated_psk_band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modems/psk31/psk31_modem.h"

namespace tolmira::pskcore {
namespace {

// Every band gets this noise RMS, and the level test wants the mix above 1.5 times it, which is
// 600.
constexpr double kNoiseRms = 400;

std::vector<int16_t> Listen(SimulatedPskBand& band, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * psk31::kSampleRateHz));
    band.Fill(samples.data(), samples.size());
    return samples;
}

std::string Receive(const std::vector<int16_t>& samples, double hz) {
    // A fresh receiver each call, so every decode starts at the first sample with no state carried
    // over from another frequency.
    psk31::Receiver receiver({hz, 25, 50, 50});
    std::string text;
    receiver.Process(samples.data(), samples.size(), text);
    return text;
}

TEST(PskcoreSimulatedBand, EachStationIsDecodedWhereItIsTunedTo) {
    const std::vector<BandStation> stations = DemoStations();
    SimulatedPskBand band(stations, kNoiseRms, 5);
    const std::vector<int16_t> audio = Listen(band, 40);
    // Stations 1 and 2 are each decoded from the same 40-second recording, so the receiver must
    // pick its station out by frequency while the others are present.
    for (size_t i : {size_t{1}, size_t{2}}) {
        const std::string text = Receive(audio, stations[i].hz);
        // A good run of the station's own text (its first over), whatever the fading did elsewhere.
        const std::string piece = stations[i].text.substr(0, 20);
        EXPECT_NE(text.find(piece), std::string::npos) << stations[i].hz << ": " << text;
    }
}

TEST(PskcoreSimulatedBand, StationsAreOverTheNoiseButNotClipping) {
    SimulatedPskBand band(DemoStations(), kNoiseRms, 5);
    const std::vector<int16_t> audio = Listen(band, 10);
    double sum = 0;
    int clipped = 0;
    for (int16_t s : audio) {
        sum += static_cast<double>(s) * s;
        if (s == 32767 || s == -32767) ++clipped;
    }
    const double rms = std::sqrt(sum / static_cast<double>(audio.size()));
    // At least 600 but under 8000: the stations lift the level well over the noise yet stay far
    // below full scale.
    EXPECT_GT(rms, kNoiseRms * 1.5);
    EXPECT_LT(rms, 8000.0);
    EXPECT_EQ(clipped, 0);
}

TEST(PskcoreSimulatedBand, TheSameSeedGivesTheSameBandAndDriftMovesTheStations) {
    SimulatedPskBand first(DemoStations(), kNoiseRms, 9), second(DemoStations(), kNoiseRms, 9), other(DemoStations(), kNoiseRms, 10);
    const std::vector<int16_t> a = Listen(first, 2), b = Listen(second, 2), c = Listen(other, 2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const double before = first.StationHz(0);
    Listen(first, 10);
    // Ten more seconds moves station 0 off its earlier frequency, but only within driftHz of its
    // listed hz.
    EXPECT_NE(first.StationHz(0), before);
    EXPECT_LE(std::abs(first.StationHz(0) - first.Stations()[0].hz), first.Stations()[0].driftHz);
}

}  // namespace
}  // namespace tolmira::pskcore
