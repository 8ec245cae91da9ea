/*
 * Checks a simulated band that mixes stations into noise of a set rms: each station's strength
 * over that noise, band noise during a station's pause, and that equal seeds reproduce the same
 * audio. ToneOvers supplies each over as a steady sine at the frequency the band passes to Render.
 * Listen pulls audio through Fill, and MeanSquare and Db turn stretches of it into powers and
 * decibels.
 */
#include "modems/audio/band_simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "modems/audio/modem_rate.h"

namespace tolmira::audio {
namespace {

// Its power, 90000, is subtracted from measured mean squares to leave a station's own power.
constexpr double kNoiseRms = 300;

// Overs of a steady tone of the given length and amplitude, keyed where the band asks.
class ToneOvers final : public OverSource {
public:
    ToneOvers(double seconds, double amplitude) : length_(static_cast<size_t>(seconds * kModemRateHz)), amplitude_(amplitude) {}
    // Restarting the count makes every over start its sine at phase zero and run its full length
    // again.
    void Begin() override { done_ = 0; }
    size_t Render(int16_t* out, size_t count, double hz) override {
        // Returning fewer than count, down to zero, is how an over reports its end.
        size_t n = std::min(count, length_ - done_);
        for (size_t k = 0; k < n; ++k, ++done_) {
            // Phase follows the running index done_, so a tone split over several Render calls
            // stays continuous.
            out[k] = static_cast<int16_t>(std::lrint(amplitude_ * std::sin(2 * std::numbers::pi * hz * static_cast<double>(done_) / kModemRateHz)));
        }
        return n;
    }

private:
    size_t length_;
    double amplitude_;
    size_t done_ = 0;
};

// The maker captures length and level by value, so the band can make a fresh ToneOvers whenever it
// needs one.
OverMaker Tone(double seconds, double amplitude) {
    return [=] { return std::make_unique<ToneOvers>(seconds, amplitude); };
}

std::vector<int16_t> Listen(SimulatedBand& band, double seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kModemRateHz));
    EXPECT_EQ(band.Fill(samples.data(), samples.size()), samples.size());
    return samples;
}

// Seconds become sample indices, start included and end excluded: 0.1 to 0.9 s at 8000 samples a
// second averages samples 800 to 7199.
double MeanSquare(const std::vector<int16_t>& samples, double fromS, double toS) {
    const size_t from = static_cast<size_t>(fromS * kModemRateHz), to = static_cast<size_t>(toS * kModemRateHz);
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return sum / static_cast<double>(to - from);
}

double Db(double ratio) { return 10 * std::log10(ratio); }

TEST(ChannelSimulatedBand, EachStationIsAsStrongOverTheNoiseAsSet) {
    // The SNR counts the noise in 3000 Hz: 3000 / 4000 of all of it at 8000 samples a second.
    struct Case {
        double snrDb;
        double amplitude;  // the transmitter's own level, which the strength must not depend on
    };
    // Amplitudes are paired with unrelated SNRs, so a pass shows the band sets each tone's level
    // whatever the transmitter's own.
    for (const Case& c : {Case{-6, 20000}, Case{0, 1000}, Case{10, 30000}, Case{20, 5000}}) {
        SimulatedBand band(kNoiseRms, 3);
        StationOnAir station;
        station.snrDb = c.snrDb;
        station.path = "";
        band.Add(station, Tone(60, c.amplitude));
        const double signal = MeanSquare(Listen(band, 20), 0, 20) - kNoiseRms * kNoiseRms;
        // Worked: 90000 * 3000 / 4000 = 67500, so at 10 dB the tone's mean square should be
        // 675000, about 822 rms.
        const double noiseIn3000Hz = kNoiseRms * kNoiseRms * 3000 / 4000;
        EXPECT_NEAR(Db(signal / noiseIn3000Hz), c.snrDb, 0.2) << c.snrDb;
    }
}

TEST(ChannelSimulatedBand, AStationsPauseIsBandNoiseAndItsOversCarryOn) {
    // Overs of 1 s with 2 s between them, from the start: on the air at 0-1 s and 3-4 s.
    SimulatedBand band(kNoiseRms, 4);
    StationOnAir station;
    station.snrDb = 20;
    station.path = "";
    station.pauseS = 2;
    band.Add(station, Tone(1, 10000));
    const std::vector<int16_t> audio = Listen(band, 4);
    const double noise = kNoiseRms * kNoiseRms;
    // Windows keep 0.1 s from each edge so the switching moments stay out of the means.
    EXPECT_GT(MeanSquare(audio, 0.1, 0.9), 20 * noise);
    EXPECT_NEAR(MeanSquare(audio, 1.1, 2.9) / noise, 1.0, 0.05);
    EXPECT_GT(MeanSquare(audio, 3.1, 3.9), 20 * noise);
}

TEST(ChannelSimulatedBand, TheSameSeedGivesTheSameBandOverFadingPaths) {
    auto band = [](uint64_t seed) {
        auto made = std::make_unique<SimulatedBand>(kNoiseRms, seed);
        StationOnAir station;
        station.path = "flutter";
        station.driftHz = 5;
        made->Add(station, Tone(1.5, 8000));
        station.hz = 2100;
        made->Add(station, Tone(2, 8000));
        return made;
    };
    // Two bands from seed 7 must match sample for sample while seed 8 differs, so the fading and
    // noise follow the seed.
    const std::vector<int16_t> a = Listen(*band(7), 5), b = Listen(*band(7), 5), c = Listen(*band(8), 5);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace tolmira::audio
