// When the transmitter is keyed and released, the same for both open engines. A start puts a
// transmission on the air; the line is keyed when the sound output takes its first audio, so an
// engine held up in a hung sound device never keys. The modem ends the transmission by giving
// fewer samples than asked (after a stop: the rest of its text, its closing and identification);
// the line is released once the output has played the last of them, at once on an abort, a cut
// output or the end of the engine, and in any case after the time limit, so that a host that never
// says stop cannot leave the transmitter on the air.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engines/keying/key_line.h"

namespace tolmira {

class TransmitControl {
public:
    // allowed false: monitor only, a start never puts anything on the air. limitMs 0: no limit.
    explicit TransmitControl(KeyLine& line, bool allowed = true, uint32_t limitMs = 0)
        : line_(line), allowed_(allowed), limitMs_(limitMs) {}
    TransmitControl(const TransmitControl&) = delete;
    TransmitControl& operator=(const TransmitControl&) = delete;

    void Configure(bool allowed, uint32_t limitMs);

    // True when a transmission begins: from idle, or during the playout of the last one (the
    // line stays keyed). False when not allowed or while the modem is still giving audio, which
    // goes on as it is. nowMs starts the time limit when the line was not on the air.
    bool Start(uint32_t nowMs = 0);
    // The modem gave written of the asked samples to the output: the line is keyed at the first
    // audio; fewer than asked ends the transmission, which then awaits its playout.
    void Given(size_t written, size_t asked);
    // The output has played everything it was given. True when that released the line.
    bool PlayedOut();
    // Called as the audio goes out. True when the time limit released the line.
    bool TimeUp(uint32_t nowMs);
    // Line down, transmission over. False when nothing was on the air.
    bool Release();

    bool OnAir() const { return phase_ != Phase::Idle; }
    bool Sending() const { return phase_ == Phase::Sending; }
    bool AwaitingPlayout() const { return phase_ == Phase::PlayingOut; }

private:
    enum class Phase { Idle, Sending, PlayingOut };

    KeyLine& line_;
    bool allowed_;
    uint32_t limitMs_;
    Phase phase_ = Phase::Idle;
    bool keyed_ = false;
    uint32_t startMs_ = 0;
};

}  // namespace tolmira
