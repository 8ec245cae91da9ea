/*
 * Joins the modem's receiver, transmitter and display spectrum into the station. Received audio
 * feeds both the spectrum and the receiver. For sending, StartSending begins the idle and the
 * lead-in count, and Queue holds upper-cased text until Render has counted the lead-in down. A
 * stop asked during the lead-in waits until that text is handed over. Values reads the current
 * state for the reports.
 */
#include "engines/mmtty/station.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tolmira::mmtty {

namespace {

// The display averages over a few frames so a bit's keying does not flicker.
constexpr int kSpectrumAveraging = 4;

}  // namespace

Station::Station(const ProgramSettings& settings)
    : settings_(settings), receiver_(ModemSettings(settings)), transmitter_(ModemSettings(settings)) {
    spectrum_.SetAveraging(kSpectrumAveraging);
}

void Station::Configure(const ProgramSettings& settings) {
    settings_ = settings;
    receiver_.Configure(ModemSettings(settings));
    transmitter_.Configure(ModemSettings(settings));
}

void Station::Receive(const int16_t* samples, size_t count, std::string& decoded) {
    spectrum_.Push(samples, count);
    receiver_.Process(samples, count, decoded);
}

void Station::ReadSpectrum(int32_t* bins) {
    spectrum_.Read(bins, 0, audio::Spectrum::kBins - 1);
}

void Station::Queue(std::string_view text) {
    // Converting through unsigned char keeps negative chars valid for toupper.
    for (char c : text) held_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Before the lead-in ends, text collects in held_ so that the idle goes first.
    if (onAir_ && leadLeft_ == 0) {
        transmitter_.Queue(held_);
        held_.clear();
    }
}

void Station::StartSending() {
    // The lead-in is counted only on a fresh start; StartSending while on air does not restart it.
    // At 8000 Hz, 1000 ms is 8000 samples.
    if (!onAir_) leadLeft_ = static_cast<size_t>(kLeadInMs) * rtty::kSampleRateHz / 1000;
    onAir_ = true;
    stopAsked_ = false;
    transmitter_.Start();
}

void Station::StopSending() {
    if (!onAir_) return;
    stopAsked_ = true;
    // During the lead-in, Render calls Stop after handing over held_, so stopping early loses no
    // text.
    if (leadLeft_ == 0) transmitter_.Stop();
}

void Station::AbortSending() {
    transmitter_.Abort();
    transmitter_.ClearQueue();
    held_.clear();
    leadLeft_ = 0;
    onAir_ = stopAsked_ = false;
}

size_t Station::Render(int16_t* out, size_t count) {
    if (!onAir_) return 0;
    size_t n = transmitter_.Render(out, count);
    if (leadLeft_ > 0) {
        // min keeps leadLeft_ from wrapping below zero when a block runs past the lead-in.
        leadLeft_ -= std::min(leadLeft_, n);
        if (leadLeft_ == 0) {
            transmitter_.Queue(held_);
            held_.clear();
            if (stopAsked_) transmitter_.Stop();
        }
    }
    // A short block means the transmitter has finished, so later calls return 0 until the next
    // start.
    if (n < count) onAir_ = false;
    return n;
}

bool Station::Sending() const {
    return onAir_;
}

StationValues Station::Values(bool keyed) const {
    StationValues values;
    // Where the AFC has followed a signal, its tones; without a signal it only wanders, and
    // every report costs Mirevan a write of the exchange file.
    const rtty::Settings set = ModemSettings(settings_);
    // The AFC tones are used only with AFC on and the squelch open.
    const bool following = settings_.afc && receiver_.SquelchOpen();
    values.markHz = static_cast<int32_t>(std::lround(following ? receiver_.MarkHz() : set.markHz));
    values.spaceHz = static_cast<int32_t>(std::lround(following ? receiver_.SpaceHz() : set.spaceHz));
    values.shiftHz = settings_.shiftHz;
    values.centiBaud = settings_.centiBaud;
    values.level = receiver_.Level();
    values.ptt = keyed ? 1 : 0;
    return values;
}

}  // namespace tolmira::mmtty
