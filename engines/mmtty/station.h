// The RTTY station behind the program's window: the modem's receiver and transmitter with the
// program's settings, the band's spectrum for the tuning display, and the values the program
// reports. Platform-free; the window feeds it audio from whichever input runs and plays what
// the transmitter renders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engines/mmtty/program_settings.h"
#include "engines/mmtty/report_tracker.h"
#include "modems/audio/display_fft.h"
#include "modems/rtty/rtty_modem.h"

namespace tolmira::mmtty {

class Station {
public:
    explicit Station(const ProgramSettings& settings);

    // New tones, speed, AFC or squelch: the receiver starts afresh at the set tones.
    void Configure(const ProgramSettings& settings);
    const ProgramSettings& Settings() const { return settings_; }

    // Received audio: decoded characters are appended to decoded.
    void Receive(const int16_t* samples, size_t count, std::string& decoded);
    // The spectrum of the latest audio on the display's 0..100 scale, audio::Spectrum::kBins bins.
    void ReadSpectrum(int32_t* bins);

    // Characters for sending: lower case is sent as upper case. They wait until a transmission
    // has sent kLeadInMs of idle, time for the rig to switch over and the far receiver to lock.
    void Queue(std::string_view text);
    void StartSending();
    // Sends what is queued and the closing idle, then ends.
    void StopSending();
    // Ends at once; everything queued is dropped.
    void AbortSending();
    // The transmission's audio, as rtty::Transmitter::Render.
    size_t Render(int16_t* out, size_t count);
    bool Sending() const;

    static constexpr int kLeadInMs = 1000;

    // The reports: the tones as the AFC follows a signal (the set ones while there is none),
    // rounded to whole hertz; ptt as the caller keys.
    StationValues Values(bool keyed) const;

private:
    ProgramSettings settings_;
    rtty::Receiver receiver_;
    rtty::Transmitter transmitter_;
    audio::Spectrum spectrum_;
    std::string held_;         // queued, not yet handed to the transmitter
    size_t leadLeft_ = 0;      // idle samples still to send before the text
    bool onAir_ = false;       // between StartSending and the transmission's end
    bool stopAsked_ = false;
};

}  // namespace tolmira::mmtty
