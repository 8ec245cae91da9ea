#include "engines/mmtty/simulated_rtty_band.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "common/rtty_traffic.h"
#include "modems/rtty/rtty_modem.h"

namespace tolmira::mmtty {

namespace {

// The mix's RMS, a tenth of full scale: room for fading peaks and noise without clipping.
constexpr double kMixRms = 0.1 * 32768;
constexpr uint64_t kSeed = 1;

// The band's path, by the preset names of the usual ionospheric models; empty: none.
std::string_view PathOf(BandFading fading) {
    switch (fading) {
        case BandFading::None: return "";
        case BandFading::Poor: return "poor";
        case BandFading::Flutter: return "flutter";
        default: return "moderate";
    }
}

// The noise under a station at snrDb such that the two together have the mix's RMS.
double NoiseRms(double snrDb) {
    return kMixRms / std::sqrt(1 + audio::SimulatedBand::SignalPower(1, snrDb));
}

// The lines, one an over, each after a little idle. The transmitter keys the settings' own
// tones, so the band does not move it.
class RttyOvers final : public audio::OverSource {
public:
    explicit RttyOvers(const ProgramSettings& settings) : settings_(ModemSettings(settings)) {}

    void Begin() override {
        transmitter_.emplace(settings_);
        transmitter_->Start();
        idleLeft_ = static_cast<size_t>(SimulatedRttyBand::kIdleS * rtty::kSampleRateHz);
    }

    size_t Render(int16_t* out, size_t count, double) override {
        size_t done = 0;
        if (idleLeft_ > 0) {
            done = transmitter_->Render(out, std::min(count, idleLeft_));
            idleLeft_ -= done;
            if (idleLeft_ > 0) return done;
            transmitter_->Queue(SimulatedRttyBand::Line(line_++));
            transmitter_->Stop();
        }
        return done + transmitter_->Render(out + done, count - done);
    }

private:
    rtty::Settings settings_;
    std::optional<rtty::Transmitter> transmitter_;
    size_t idleLeft_ = 0;
    size_t line_ = 0;
};

}  // namespace

SimulatedRttyBand::SimulatedRttyBand(const ProgramSettings& settings) : band_(NoiseRms(settings.bandSnrDb), kSeed) {
    audio::StationOnAir station;
    station.hz = settings.markHz;
    station.snrDb = settings.bandSnrDb;
    station.path = PathOf(settings.bandFading);
    station.pauseS = kPauseS;
    band_.Add(station, [&settings] { return std::make_unique<RttyOvers>(settings); });
}

std::string SimulatedRttyBand::Line(size_t index) {
    auto lines = RttyTraffic();
    return std::string(lines[index % lines.size()]) + "\r\n";
}

}  // namespace tolmira::mmtty
