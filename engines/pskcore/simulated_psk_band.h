// The demo's band as real PSK31 audio: a few stations on the shared simulated band, each keyed by
// the modem core's own transmitter and sending its text over and over. The engine's receiver
// decodes it as it would a sound card's audio.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modems/audio/band_simulator.h"
#include "modems/audio/sample_source.h"

namespace tolmira::pskcore {

struct BandStation : audio::StationOnAir {
    std::string text;  // each over
};

// Five stations across the band, one of them weak, one near 1500 Hz (Faralon's default centre).
std::vector<BandStation> DemoStations();

class SimulatedPskBand final : public audio::SampleSource {
public:
    // noiseRms: standard deviation of the noise in 16-bit units.
    SimulatedPskBand(std::vector<BandStation> stations, double noiseRms, uint64_t seed);

    // Never ends.
    size_t Fill(int16_t* out, size_t count) override { return band_.Fill(out, count); }

    // Where station i is at the current time, drift included.
    double StationHz(size_t i) const { return band_.StationHz(i); }
    const std::vector<BandStation>& Stations() const { return stations_; }

private:
    std::vector<BandStation> stations_;
    audio::SimulatedBand band_;
};

}  // namespace tolmira::pskcore
