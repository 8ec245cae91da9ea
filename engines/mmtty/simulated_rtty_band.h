// The simulated band of the -t option: real RTTY on the shared simulated band, sent by the modem's
// own transmitter with the program's settings, over the fading and at the strength the settings
// file asks for. It sends the stand-in's lines of amateur traffic one after another, each after a
// little idle, with a pause of band noise between them. Every random draw comes from a fixed seed,
// so a run can be repeated.
#pragma once

#include <string>

#include "engines/mmtty/program_settings.h"
#include "modems/audio/band_simulator.h"
#include "modems/audio/sample_source.h"

namespace tolmira::mmtty {

class SimulatedRttyBand final : public audio::SampleSource {
public:
    static constexpr double kIdleS = 0.5;   // letters idle before each line
    static constexpr double kPauseS = 1.5;  // band noise between two lines

    explicit SimulatedRttyBand(const ProgramSettings& settings);
    // Never ends: the lines repeat.
    size_t Fill(int16_t* out, size_t count) override { return band_.Fill(out, count); }

    // The text the band sends, line after line (each line ends with CR LF).
    static std::string Line(size_t index);

private:
    audio::SimulatedBand band_;
};

}  // namespace tolmira::mmtty
