#include "standins/pskcore/live_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/pskcore_protocol.h"
#include "standins/pskcore/pskcore_standin.h"

namespace tolmira::standin {
namespace {

// Two steady stations and one that drifts 8 Hz either way over 40 s.
std::vector<LiveStation> TestStations() {
    return {
        {1000, 60, 0, 60, "CQ de DL1ABC k\r\n"},
        {1500, 80, 0, 60, "N0CALL de G7XYZ kn\r\n"},
        {2200, 50, 8, 40, "QRL? de PA9TST\r\n"},
    };
}

std::string Text(const std::vector<int32_t>& codes) {
    std::string text;
    for (int32_t code : codes) text += static_cast<char>(code);
    return text;
}

// What the band sends from character `from` on, `count` characters, looping the text.
std::string Expected(const std::string& text, size_t from, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += text[(from + i) % text.size()];
    return out;
}

int Bin(double hz) {
    return static_cast<int>(std::lround(hz / kLiveBinHz));
}

TEST(LiveBand, SpectrumPeaksAtEachStationWithThePsk31WidthOverTheNoise) {
    LiveBand band(TestStations(), 40);
    const Spectrum spectrum = band.Advance(100).spectrum;
    ASSERT_EQ(spectrum.size(), static_cast<size_t>(pskcore::kFftBins));

    // The noise floor: the highest bin far from every station.
    int32_t noise = 0;
    for (int k = 0; k < pskcore::kFftBins; ++k) {
        bool nearStation = false;
        for (size_t i = 0; i < band.Stations().size(); ++i) nearStation |= std::abs(k - Bin(band.StationHz(i))) <= 10;
        if (!nearStation) noise = std::max(noise, spectrum[static_cast<size_t>(k)]);
    }
    EXPECT_GT(noise, 0) << "the band has no noise";
    EXPECT_LT(noise, 20);

    for (size_t i = 0; i < band.Stations().size(); ++i) {
        const int centre = Bin(band.StationHz(i));
        const int32_t strength = band.Stations()[i].strength;
        const int32_t top = *std::max_element(spectrum.begin() + centre - 1, spectrum.begin() + centre + 2);
        EXPECT_GE(top, strength * 6 / 10) << "station " << i;
        EXPECT_LE(top, strength) << "station " << i;
        // About 31 Hz wide: the bins above the noise around the centre.
        int wide = 0;
        for (int k = centre - 10; k <= centre + 10; ++k) wide += spectrum[static_cast<size_t>(k)] > noise;
        EXPECT_GE(wide, 3) << "station " << i;
        EXPECT_LE(wide, 2 * kLivePeakHalfBins + 1) << "station " << i;
    }
}

TEST(LiveBand, TuningLocksToTheNearestStationWithinTheSearchRangeOnly) {
    struct Case {
        int32_t hz, range;
        std::optional<size_t> locked;
        int32_t receiveHz;
    };
    const Case cases[] = {
        {1500, 50, 1, 1500},           // on the station
        {1530, 50, 1, 1500},           // click beside it: the engine moves onto it
        {1550, 50, 1, 1500},           // at the edge of the range
        {1551, 50, std::nullopt, 1551},  // just outside
        {1250, 50, std::nullopt, 1250},  // between stations
        {1240, 300, 0, 1000},          // both in range: the nearer wins
        {1260, 300, 1, 1500},
        {1250, 300, 0, 1000},          // half way: the lower one
        {1000, -5, 0, 1000},           // a negative range counts as 0
        {1001, 0, std::nullopt, 1001},
    };
    for (const Case& c : cases) {
        LiveBand band(TestStations(), 40);
        band.Tune(c.hz, c.range);
        EXPECT_EQ(band.LockedStation(), c.locked) << c.hz << " " << c.range;
        EXPECT_EQ(band.Advance(0).receiveHz, c.receiveHz) << c.hz << " " << c.range;
    }
}

TEST(LiveBand, TheLockedStationsTextComesOutInOrderAtItsPace) {
    LiveBand band(TestStations(), 40);
    band.Tune(1500, 50);
    std::string received;
    for (int frame = 0; frame < 10; ++frame) received += Text(band.Advance(100).characters);
    // 40 characters a second for one second, from the start of the text on, looping.
    EXPECT_EQ(received, Expected(band.Stations()[1].text, 0, 40));

    // Tuned to another station, its text follows from where that station has got to.
    band.Tune(990, 50);
    received.clear();
    for (int frame = 0; frame < 5; ++frame) received += Text(band.Advance(100).characters);
    EXPECT_EQ(received, Expected(band.Stations()[0].text, 40, 20));
}

TEST(LiveBand, PaceOutsideItsRangeCountsAsTheNearerEnd) {
    struct Case {
        int32_t asked;
        size_t perSecond;
    };
    for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{1, 1}, Case{kMaxLiveCharsPerSecond, kMaxLiveCharsPerSecond},
                         Case{kMaxLiveCharsPerSecond + 1, kMaxLiveCharsPerSecond},
                         Case{INT32_MAX, kMaxLiveCharsPerSecond}}) {
        LiveBand band(TestStations(), c.asked);
        band.Tune(1500, 50);
        size_t received = 0;
        for (int frame = 0; frame < 10; ++frame) received += band.Advance(100).characters.size();
        EXPECT_EQ(received, c.perSecond) << c.asked;
    }
}

TEST(LiveBand, NothingIsReceivedWithoutALockedStation) {
    LiveBand band(TestStations(), 40);
    band.Tune(1250, 50);
    for (int frame = 0; frame < 20; ++frame) {
        const LiveFrame got = band.Advance(100);
        EXPECT_TRUE(got.characters.empty());
        EXPECT_EQ(got.receiveHz, 1250);
        EXPECT_LT(got.level, 20) << "the level of noise";
    }
}

TEST(LiveBand, ReportsRxModeFirstAndTxModeWhileTransmittingWithNothingReceived) {
    LiveBand band(TestStations(), 40);
    band.Tune(1500, 50);
    EXPECT_EQ(band.Advance(100).statuses, std::vector<int32_t>{0});
    EXPECT_TRUE(band.Advance(100).statuses.empty());

    band.StartTransmit();
    band.StartTransmit();  // already transmitting: no second report
    LiveFrame frame = band.Advance(500);
    EXPECT_EQ(frame.statuses, std::vector<int32_t>{1});
    EXPECT_TRUE(frame.characters.empty());

    band.StopTransmit();
    band.StopTransmit();
    frame = band.Advance(500);
    EXPECT_EQ(frame.statuses, std::vector<int32_t>{0});
    EXPECT_FALSE(frame.characters.empty());
}

TEST(LiveBand, ALockedReceiverFollowsTheStationsSlowDrift) {
    LiveBand band(TestStations(), 40);
    band.Tune(2200, 50);
    EXPECT_EQ(band.Advance(0).receiveHz, 2200);
    // A quarter of the 40 s period: the top of the drift, 8 Hz up; half way: back; then 8 Hz down.
    EXPECT_EQ(band.Advance(10000).receiveHz, 2208);
    EXPECT_EQ(band.Advance(10000).receiveHz, 2200);
    EXPECT_EQ(band.Advance(10000).receiveHz, 2192);
    EXPECT_EQ(band.LockedStation(), std::optional<size_t>{2});
}

TEST(LiveBand, TheExampleBandSpreadsItsStationsAcrossTheAudioBand) {
    const std::vector<LiveStation> stations = ExampleStations();
    ASSERT_GE(stations.size(), 3u);
    for (size_t i = 0; i < stations.size(); ++i) {
        EXPECT_GE(stations[i].hz - stations[i].driftHz, 300);
        EXPECT_LE(stations[i].hz + stations[i].driftHz, 2700);
        EXPECT_FALSE(stations[i].text.empty());
        EXPECT_LE(stations[i].strength, 100);
        // Far enough apart that a click with the display's search range of 50 Hz picks one.
        for (size_t j = 0; j < i; ++j) EXPECT_GT(std::abs(stations[i].hz - stations[j].hz), 150);
    }
}

}  // namespace
}  // namespace tolmira::standin
