#include "engines/pskcore/simulated_psk_band.h"

#include <memory>
#include <optional>

#include "modems/psk31/psk31_modem.h"

namespace tolmira::pskcore {
namespace {

// A station's text, one over after another.
class PskOvers final : public audio::OverSource {
public:
    explicit PskOvers(std::string text) : text_(std::move(text)) {}

    void Begin() override {
        transmitter_.emplace();
        transmitter_->Start();
        transmitter_->Queue(text_);
        transmitter_->Stop();
    }

    size_t Render(int16_t* out, size_t count, double hz) override {
        transmitter_->Configure({.frequencyHz = hz});
        return transmitter_->Render(out, count);
    }

private:
    std::string text_;
    std::optional<psk31::Transmitter> transmitter_;
};

}  // namespace

std::vector<BandStation> DemoStations() {
    return {
        {{880, 8, 3, 75, "good", 4}, "CQ CQ CQ de DK7QRM DK7QRM DK7QRM pse k\r\n"},
        {{1508, 14, 4, 60, "good", 3},
         "W8FLX de EI4HBQ - thanks for the report. Name here is Niamh, QTH Galway. Your RST 589. "
         "Rig is 25 W into an end-fed wire. Back to you, W8FLX de EI4HBQ kn\r\n"},
        {{1870, 6, 2, 90, "good", 5},
         "EI4HBQ de W8FLX - solid copy Niamh. Name is Ray, QTH Toledo. Antenna is a loop in the attic, "
         "40 W. Thanks for the contact, 73 and good DX. EI4HBQ de W8FLX sk\r\n"},
        {{2330, 0, 5, 50, "moderate", 6}, "QRL? de OZ1KVT\r\nCQ DX CQ DX de OZ1KVT OZ1KVT k\r\n"},
        {{1180, -6, 1, 120, "good", 8}, "TEST de HB9ERN weak signal beacon\r\n"},
    };
}

SimulatedPskBand::SimulatedPskBand(std::vector<BandStation> stations, double noiseRms, uint64_t seed)
    : stations_(std::move(stations)), band_(noiseRms, seed) {
    for (const BandStation& station : stations_) band_.Add(station, [&station] { return std::make_unique<PskOvers>(station.text); });
}

}  // namespace tolmira::pskcore
