#include "standins/pskcore/live_band.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "standins/pskcore/pskcore_standin.h"

namespace tolmira::standin {
namespace {

// Noise floor of the band: magnitudes kNoiseFloor .. kNoiseFloor + kNoiseSpread - 1. Low enough
// that the waterfall stays nearly white between the signals at any intensity setting.
constexpr int32_t kNoiseFloor = 3;
constexpr int32_t kNoiseSpread = 9;
// The level bar with no station locked.
constexpr int32_t kNoiseLevel = 8;

// Shape of a PSK31 signal sending text across its bins: a broad hump, full at the centre and
// falling off to the edges.
double PeakShape(double binsFromCentre) {
    // The hump reaches zero just past kLivePeakHalfBins: at the centre it is 1, and at 4 bins x is
    // 4/4.5, giving about 0.17 of the peak.
    const double x = binsFromCentre / (kLivePeakHalfBins + 0.5);
    if (std::abs(x) >= 1) return 0;
    return std::cos(x * std::numbers::pi / 2);
}

}  // namespace

std::vector<LiveStation> ExampleStations() {
    return {
        {880, 70, 4, 75, "CQ CQ CQ de DL1ABC DL1ABC DL1ABC\r\nCQ CQ CQ de DL1ABC DL1ABC DL1ABC pse k\r\n\r\n"},
        {1508, 85, 5, 60,
         "N0CALL de G7XYZ - good afternoon and thanks for the call. Name here is Alan, QTH near York. "
         "Your RST 599 599. Rig is a homebrew 20 W rig into a dipole at 10 m. How copy? "
         "N0CALL de G7XYZ kn\r\n"},
        {1870, 55, 3, 90,
         "G7XYZ de N0CALL - fb Alan, solid copy here. Name is Sam, QTH Denver. RST 579. "
         "Running 30 W from the sound card into a vertical. Many thanks for the QSO, 73 es gl. "
         "G7XYZ de N0CALL sk\r\n"},
        {2330, 62, 6, 50,
         "QRL? de PA9TST\r\nCQ DX CQ DX de PA9TST PA9TST PA9TST - PSK31 beacon test, pse report to the log. "
         "Tnx es 73 de PA9TST ar\r\n"},
    };
}

LiveBand::LiveBand(std::vector<LiveStation> stations, int32_t charactersPerSecond, uint32_t seed)
    : stations_(std::move(stations)),
      charactersPerSecond_(std::clamp(charactersPerSecond, int32_t{1}, kMaxLiveCharsPerSecond)),
      random_(seed ? seed : 1) {}

double LiveBand::StationHz(size_t i) const {
    const LiveStation& station = stations_.at(i);
    const double seconds = static_cast<double>(elapsedMs_) / 1000.0;
    const double period = station.driftPeriodS > 0 ? station.driftPeriodS : 1;
    // Example: 880 Hz with 4 Hz of drift over 75 s gives 884 Hz at 18.75 s; a period of 0 or less
    // counts as 1 s.
    return station.hz + station.driftHz * std::sin(2 * std::numbers::pi * seconds / period);
}

void LiveBand::Tune(int32_t hz, int32_t searchRangeHz) {
    tunedHz_ = hz;
    locked_.reset();
    const double range = std::max(searchRangeHz, int32_t{0});
    double nearest = 0;
    for (size_t i = 0; i < stations_.size(); ++i) {
        const double distance = std::abs(StationHz(i) - hz);
        // The strict < keeps the earlier station when two are equally near; with a range of 0,
        // only an exact match locks.
        if (distance <= range && (!locked_ || distance < nearest)) {
            nearest = distance;
            locked_ = i;
        }
    }
}

void LiveBand::StartTransmit() {
    if (transmitting_) return;
    transmitting_ = true;
    // Queued for the next Advance; a repeated start or stop queues nothing.
    pendingStatuses_.push_back(1);
}

void LiveBand::StopTransmit() {
    if (!transmitting_) return;
    transmitting_ = false;
    pendingStatuses_.push_back(0);
}

uint32_t LiveBand::Random() {
    // xorshift32: repeatable noise from the seed, no state beyond one word.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return random_;
}

Spectrum LiveBand::SynthesiseSpectrum() {
    Spectrum bins(pskcore::kFftBins);
    for (int32_t& bin : bins) bin = kNoiseFloor + static_cast<int32_t>(Random() % kNoiseSpread);
    for (size_t i = 0; i < stations_.size(); ++i) {
        const double centre = StationHz(i) / kLiveBinHz;
        // Slow fading (a fifth of the drift's period, each station in its own phase) and a little
        // flicker from frame to frame, as real signals show on a waterfall.
        const double seconds = static_cast<double>(elapsedMs_) / 1000.0;
        const double fadePeriod = std::max(stations_[i].driftPeriodS / 5, 1.0);
        const double fade = 0.8 + 0.2 * std::sin(2 * std::numbers::pi * seconds / fadePeriod + static_cast<double>(i));
        const double flicker = fade * (0.85 + 0.15 * static_cast<double>(Random() % 1000) / 1000.0);
        // An 880 Hz station has its centre at bin 225.28, so bins 221 to 230 are drawn, clipped to
        // the spectrum's ends; where humps overlap, a bin keeps the largest value.
        const int first = std::max(0, static_cast<int>(std::floor(centre)) - kLivePeakHalfBins);
        const int last = std::min(pskcore::kFftBins - 1, static_cast<int>(std::ceil(centre)) + kLivePeakHalfBins);
        for (int k = first; k <= last; ++k) {
            const int32_t value =
                static_cast<int32_t>(std::lround(stations_[i].strength * flicker * PeakShape(k - centre)));
            bins[static_cast<size_t>(k)] = std::max(bins[static_cast<size_t>(k)], value);
        }
    }
    return bins;
}

std::vector<int32_t> LiveBand::ReceivedCharacters(double previousCount) {
    std::vector<int32_t> characters;
    // Characters that fall in a step while transmitting or unlocked are never caught up, because
    // the next step counts from the new time.
    if (!locked_ || transmitting_) return characters;
    const std::string& text = stations_[*locked_].text;
    if (text.empty()) return characters;
    // Characters count from time 0, so the place in the text depends only on elapsed time and not
    // on when the lock began. At 40 per second, a step from 1000 to 1100 ms gives indices 40 to
    // 43, wrapped by the text's length.
    const double count = static_cast<double>(elapsedMs_) * charactersPerSecond_ / 1000.0;
    for (auto at = static_cast<uint64_t>(previousCount); at < static_cast<uint64_t>(count); ++at) {
        characters.push_back(static_cast<unsigned char>(text[at % text.size()]));
    }
    return characters;
}

LiveFrame LiveBand::Advance(uint32_t ms) {
    // Time moves on before anything else is computed, so the frequency, the spectrum and the
    // characters all belong to the end of the step.
    const double previousCount = static_cast<double>(elapsedMs_) * charactersPerSecond_ / 1000.0;
    elapsedMs_ += ms;

    LiveFrame frame;
    // The swap gives the queued statuses to the frame and leaves the queue empty; the queue's
    // initial 0 makes the first frame report RX mode.
    frame.statuses.swap(pendingStatuses_);
    if (locked_) {
        frame.receiveHz = static_cast<int32_t>(std::lround(StationHz(*locked_)));
        // A strength of 70 gives a level from 55 to 64.
        frame.level = std::clamp(stations_[*locked_].strength - 15 + static_cast<int32_t>(Random() % 10), 0, 100);
    } else {
        frame.receiveHz = static_cast<int32_t>(std::lround(tunedHz_));
        frame.level = kNoiseLevel + static_cast<int32_t>(Random() % 5);
    }
    frame.spectrum = SynthesiseSpectrum();
    frame.characters = ReceivedCharacters(previousCount);
    return frame;
}

}  // namespace tolmira::standin
