// When the transmitter is keyed and released. Keyed by a start; released when a stop has let the
// modem send the rest of its text and idle and the sound card has played the last sample, at
// once on an abort or the end of the program, and in any case after the time limit, so that a
// host that never says stop cannot leave the transmitter on the air.
#pragma once

#include <cstdint>

#include "modems/audio/transmit_phase.h"

namespace tolmira::mmtty {

enum class PttAction { None, Key, Release };

class TxControl {
public:
    TxControl(bool allowed, uint32_t limitMs) : allowed_(allowed), limitMs_(limitMs) {}

    // Key unless transmitting is not allowed (monitor mode) or already under way; a start while
    // finishing goes on sending.
    PttAction Start(uint32_t nowMs);
    PttAction Stop();
    PttAction Abort();
    // Called as the audio goes out: modemActive while the modem still has samples to give,
    // playing while the sound card still holds some.
    PttAction Tick(uint32_t nowMs, bool modemActive, bool playing);

    bool Keyed() const { return phase_ != audio::TransmitPhase::Idle; }

private:
    bool allowed_;
    uint32_t limitMs_;
    audio::TransmitPhase phase_ = audio::TransmitPhase::Idle;
    uint32_t keyedMs_ = 0;
};

}  // namespace tolmira::mmtty
