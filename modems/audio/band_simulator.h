// A simulated band at the modems' rate: stations sending over after over, each at its own strength,
// over its own fading path (hf_channel.h) and drifting around its frequency, with a pause of band
// noise between two overs, all over white Gaussian noise. Both open engines' bands are this one;
// they only say what their stations send.
//
// Strength is the mean SNR in 3000 Hz (the modem notes' measure): a station's mean power over the
// noise power in 3000 Hz; its path keeps that mean power. Every random draw comes from the seed,
// so a run can be reproduced.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "modems/audio/gaussian.h"
#include "modems/audio/hf_channel.h"
#include "modems/audio/sample_source.h"

namespace tolmira::audio {

// Where a station's overs come from: its mode's transmitter, keyed at full scale.
class OverSource {
public:
    virtual ~OverSource() = default;
    // Starts the next over.
    virtual void Begin() = 0;
    // Up to count samples of the over, keyed at hz; fewer only when the over has ended.
    virtual size_t Render(int16_t* out, size_t count, double hz) = 0;
};

// Makes a station's source of overs: one to measure its power by, one to put on the air.
using OverMaker = std::function<std::unique_ptr<OverSource>()>;

// Where a station is on the air and how it is heard.
struct StationOnAir {
    double hz = 1500;          // centre of the drift
    double snrDb = 10;         // mean SNR in 3000 Hz
    double driftHz = 0;        // amplitude of a slow sinusoidal drift
    double driftPeriodS = 60;  // its period
    std::string_view path = "good";  // a preset of hf_channel.h; empty: no fading
    double pauseS = 3;         // band noise between two overs
};

class SimulatedBand final : public SampleSource {
public:
    // noiseRms: standard deviation of the noise in 16-bit units.
    SimulatedBand(double noiseRms, uint64_t seed);
    ~SimulatedBand() override;

    // The mean power (16-bit units squared) of a station at snrDb over noise of noiseRms.
    static double SignalPower(double noiseRms, double snrDb);

    // A station whose first over follows the last added station's by a moment, so that the overs
    // do not all start at once. Its strength is set from the mean power of the first seconds of an
    // over from a source of its own, so the one on the air starts at its first over.
    void Add(const StationOnAir& station, const OverMaker& makeOvers);

    // Never ends.
    size_t Fill(int16_t* out, size_t count) override;

    // Where station i is at the current time, drift included.
    double StationHz(size_t i) const;

private:
    struct Voice;

    double noiseRms_;
    std::mt19937_64 seeds_;
    Gaussian noise_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<float> mix_;
    std::vector<float> voiceBlock_;
    std::vector<int16_t> block_;
    uint64_t samplesDone_ = 0;
};

}  // namespace tolmira::audio
