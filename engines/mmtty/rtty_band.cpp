/*
 * Produces endless simulated band audio, one segment at a time. Each segment keys one traffic line
 * with the modem's transmitter after some idle, appends a silent pause, and optionally applies
 * two-path fading. It then adds noise at the set SNR and scales the mix to 16-bit. Fill copies out
 * of the current segment and builds the next when it runs dry. line_ and seed_ advance with each
 * segment, so the lines rotate and each segment draws fresh randomness.
 */
#include "rtty_band.h"

#include <algorithm>
#include <cmath>

#include "live_reception.h"
#include "rtty_modem.h"
#include "test_channel.h"

namespace tolmira::mmtty {

namespace {

// The mix's RMS, a tenth of full scale: room for fading peaks and noise without clipping.
constexpr double kRmsFullScale = 0.1;
// Samples per render call; a call returning fewer than this marks the end of the transmission.
constexpr size_t kRenderBlock = 1024;

struct FadingModel {
    double spreadHz;
    double delayMs;
};

// The usual ionospheric settings: spread is two standard deviations of the Doppler spectrum.
FadingModel ModelOf(BandFading fading) {
    switch (fading) {
        case BandFading::Poor: return {1.0, 2.0};
        case BandFading::Flutter: return {10.0, 0.5};
        default: return {0.5, 1.0};
    }
}

}  // namespace

SimulatedBand::SimulatedBand(const ProgramSettings& settings) : settings_(settings) {}

std::string SimulatedBand::Line(size_t index) {
    auto lines = standin::LiveLines();
    return std::string(lines[index % lines.size()]) + "\r\n";
}

void SimulatedBand::NextSegment() {
    rtty::Transmitter transmitter(ModemSettings(settings_));
    std::vector<float> keyed;
    int16_t block[kRenderBlock];
    auto render = [&] {
        size_t n = transmitter.Render(block, kRenderBlock);
        for (size_t i = 0; i < n; ++i) keyed.push_back(block[i] / 32768.0f);
        return n;
    };
    transmitter.Start();
    while (keyed.size() < kIdleS * rtty::kSampleRateHz) render();
    transmitter.Queue(Line(line_++));
    transmitter.Stop();
    // Once Stop is called, a short block means the line and the closing idle are all rendered.
    while (render() == kRenderBlock) {
    }
    // Measured on the keyed signal alone, before the pause and noise, so the SNR refers to the
    // signal.
    const double signalPower = audio::MeanPower(keyed);
    std::vector<float> band(keyed);
    // The pause is zeros, so only noise is heard between lines.
    band.resize(keyed.size() + static_cast<size_t>(kPauseS * rtty::kSampleRateHz), 0.0f);
    if (settings_.bandFading != BandFading::None) {
        FadingModel model = ModelOf(settings_.bandFading);
        band = audio::TwoPathFading(band, rtty::kSampleRateHz, model.spreadHz, model.delayMs, seed_++);
    }
    audio::AddNoise(band, signalPower, settings_.bandSnrDb, rtty::kSampleRateHz, seed_++);
    const double power = audio::MeanPower(band);
    // For example, a power of 0.04 (RMS 0.2) gives 0.1 / 0.2 = 0.5. A silent mix keeps 1 rather
    // than dividing by zero.
    const float scale = power > 0 ? static_cast<float>(kRmsFullScale / std::sqrt(power)) : 1.0f;
    segment_ = audio::ToPcm16(band, scale);
    position_ = 0;
}

size_t SimulatedBand::Fill(int16_t* out, size_t count) {
    size_t filled = 0;
    while (filled < count) {
        // The loop crosses segment boundaries, so Fill always returns count.
        if (position_ >= segment_.size()) NextSegment();
        size_t n = std::min(count - filled, segment_.size() - position_);
        std::copy_n(segment_.begin() + static_cast<std::ptrdiff_t>(position_), n, out + filled);
        position_ += n;
        filled += n;
    }
    return filled;
}

}  // namespace tolmira::mmtty
