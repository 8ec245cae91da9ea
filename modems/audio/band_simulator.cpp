#include "modems/audio/band_simulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "modems/audio/modem_rate.h"

namespace tolmira::audio {
namespace {

constexpr double kRateHz = kModemRateHz;
// Drift moves this often; slow enough to cost nothing, fast enough to be smooth.
constexpr size_t kStepSamples = 256;
// Long enough for a transmitter's mean power over ordinary text.
constexpr size_t kCalibrationSamples = 4 * kModemRateHz;
// Between the first overs of two stations.
constexpr double kStaggerS = 0.7;

double Seconds(uint64_t samples) {
    return static_cast<double>(samples) / kRateHz;
}

// The mean square of the start of an over, so a station's SNR can be set whatever amplitude its
// transmitter works at.
double OverPower(OverSource& overs, double hz) {
    std::vector<int16_t> samples(kCalibrationSamples);
    overs.Begin();
    const size_t got = overs.Render(samples.data(), samples.size(), hz);
    double sum = 0;
    for (size_t i = 0; i < got; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return got > 0 ? sum / static_cast<double>(got) : 0;
}

}  // namespace

struct SimulatedBand::Voice {
    StationOnAir station;
    std::unique_ptr<OverSource> overs;
    double gain = 0;
    std::optional<WattersonChannel> path;
    bool sending = false;
    uint64_t startAt = 0;
};

SimulatedBand::SimulatedBand(double noiseRms, uint64_t seed)
    : noiseRms_(noiseRms), seeds_(seed), noise_(seeds_()), mix_(kStepSamples), voiceBlock_(kStepSamples), block_(kStepSamples) {}

SimulatedBand::~SimulatedBand() = default;

double SimulatedBand::SignalPower(double noiseRms, double snrDb) {
    const double noiseIn3000Hz = noiseRms * noiseRms * 3000.0 / (kRateHz / 2);
    return noiseIn3000Hz * std::pow(10.0, snrDb / 10);
}

void SimulatedBand::Add(const StationOnAir& station, const OverMaker& makeOvers) {
    auto voice = std::make_unique<Voice>();
    const double power = OverPower(*makeOvers(), station.hz);
    voice->gain = power > 0 ? std::sqrt(SignalPower(noiseRms_, station.snrDb) / power) : 0;
    if (const PathProfile* path = FindPathProfile(station.path)) voice->path.emplace(kModemRateHz, *path, seeds_());
    voice->startAt = static_cast<uint64_t>(static_cast<double>(voices_.size()) * kRateHz * kStaggerS);
    voice->station = station;
    voice->overs = makeOvers();
    voices_.push_back(std::move(voice));
}

double SimulatedBand::StationHz(size_t i) const {
    const StationOnAir& station = voices_.at(i)->station;
    const double period = station.driftPeriodS > 0 ? station.driftPeriodS : 1;
    return station.hz + station.driftHz * std::sin(2 * std::numbers::pi * Seconds(samplesDone_) / period);
}

size_t SimulatedBand::Fill(int16_t* out, size_t count) {
    const size_t asked = count;
    while (count > 0) {
        const size_t n = std::min(count, kStepSamples);
        for (size_t k = 0; k < n; ++k) mix_[k] = static_cast<float>(noiseRms_ * noise_.Next());
        for (size_t i = 0; i < voices_.size(); ++i) {
            Voice& voice = *voices_[i];
            if (!voice.sending && samplesDone_ >= voice.startAt) {
                voice.overs->Begin();
                voice.sending = true;
            }
            const size_t got = voice.sending ? voice.overs->Render(block_.data(), n, StationHz(i)) : 0;
            // The path runs on through the pauses, so a fade goes on as it would on the air.
            for (size_t k = 0; k < n; ++k) voiceBlock_[k] = k < got ? static_cast<float>(voice.gain * block_[k]) : 0.0f;
            if (voice.path) voice.path->Process(voiceBlock_.data(), n);
            for (size_t k = 0; k < n; ++k) mix_[k] += voiceBlock_[k];
            if (voice.sending && got < n) {
                voice.sending = false;
                voice.startAt = samplesDone_ + got + static_cast<uint64_t>(voice.station.pauseS * kRateHz);
            }
        }
        for (size_t k = 0; k < n; ++k) {
            out[k] = static_cast<int16_t>(std::clamp(std::lrint(mix_[k]), -32767L, 32767L));
        }
        out += n;
        count -= n;
        samplesDone_ += n;
    }
    return asked;
}

}  // namespace tolmira::audio
