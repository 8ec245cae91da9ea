// How the open RTTY program is started: "mmtty <option> -h<window in hex>", Mirevan's command
// line, and what each of the five options means for this program.
//
//   -s  sound card in and out, tones as the settings file sets them (the default)
//   -u  the same for a rig on upper sideband: mark and space swapped
//   -r  receive from the WAV recording the settings file names; transmit to the sound card
//   -t  receive from the simulated band: RTTY stations with noise and fading, for trying it out
//   -m  monitor: the sound card, receive only; the transmitter is never keyed
//
// Without "-h" the program runs on its own, for a person at the station, and notifies nobody.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolmira::mmtty {

enum class AudioInput { SoundCard, WavFile, SimulatedBand };

struct StartMode {
    char option = 's';
    AudioInput input = AudioInput::SoundCard;
    bool swapTones = false;
    bool transmitAllowed = true;
    bool operator==(const StartMode&) const = default;
};

struct StartLine {
    StartMode mode;
    std::uintptr_t host = 0;  // the window to notify; 0 when none was given
    std::string problem;      // empty, or what was wrong with the line (the rest still applies)
};

// Mode of one option letter; an unknown letter gives the default mode.
StartMode ModeOf(char option);

// The whole command line as the platform gives it, the program's name first (quoted or not).
StartLine ParseStartLine(std::string_view commandLine);

}  // namespace tolmira::mmtty
