// One turn of moving audio between a sound card and a station, the same for both open engines,
// whether a worker thread waiting on the devices' events or a window's wave messages and timer
// drive it. The turn says what happened; what the engine reports, and how it ends a transmission,
// is its own.
#pragma once

#include <cstddef>

#include "common/sound_watch.h"
#include "common/win32/wave_player.h"
#include "common/win32/wave_recorder.h"
#include "engines/pump/pumped_station.h"

namespace tolmira {

struct InputTurn {
    size_t taken = 0;          // full buffers handed to the station
    bool overflowed = false;   // every buffer was full: audio may have been lost
    InputRecovery::Step step;  // the recorder's watch: what to report (it reopens the card itself)
};

// Hands what the card recorded to the station and judges the card.
InputTurn PumpInput(WaveRecorder& input, PumpedStation& station);

enum class OutputTurn {
    Idle,       // nothing on the air
    Playing,    // the output took what it had room for
    Stalled,    // the open output takes no more audio: its playout would never end
    PlayedOut,  // the transmission's last sample has been played
};

// Fills the open output from the station's transmitter while it is on the air.
OutputTurn PumpOutput(WavePlayer& output, PumpedStation& station);

}  // namespace tolmira
