// When an engine's transmitter is keyed and released, one lifecycle for both open engines. Keyed
// at the start of a transmission, or when the output takes its first block (an engine whose
// output may hang keys only once audio really goes out); released once a stopped modem has given
// its last sample and the output has played it, at once when the engine aborts or ends, and at the
// time limit where one is set, so that a host that never says stop cannot leave the transmitter
// on the air. Platform-free; the caller keeps it under whatever lock guards its transmitter.
#pragma once

#include <cstdint>

#include "engines/keying/key_line.h"

namespace tolmira {

enum class KeyingPoint { AtStart, AtFirstBlock };

struct TransmissionRules {
    KeyingPoint keyAt = KeyingPoint::AtStart;
    uint32_t limitMs = 0;  // from the start; 0: no limit
    bool allowed = true;   // false: monitor only, a start keys nothing
};

class KeyedTransmission {
public:
    enum class Phase { Receiving, Sending, Finishing, PlayingOut };

    KeyedTransmission(KeyLine& line, const TransmissionRules& rules) : line_(line), rules_(rules) {}
    KeyedTransmission(const KeyedTransmission&) = delete;
    KeyedTransmission& operator=(const KeyedTransmission&) = delete;

    void SetRules(const TransmissionRules& rules) { rules_ = rules; }

    // From Receiving: Sending (keyed now when keyAt is AtStart). While finishing or playing out:
    // Sending again, still keyed. Nothing when transmitting is not allowed.
    void Start(uint32_t nowMs);
    // Sending: Finishing, the modem sends what is left.
    void Stop();
    // The output takes a block of the modem's audio: keys when keyAt is AtFirstBlock.
    void TakingBlock();
    // The modem has given its last sample after a stop: the line waits for the output's playout.
    void ModemDone();
    // The output has played all it was given: released when the modem is done. True if released.
    bool PlayedOut();
    // The time limit: released when it has passed. True if released.
    bool TimeUp(uint32_t nowMs);
    // Released at once (abort, a failed output, the end). True if it was on the air.
    bool Release();

    bool Allowed() const { return rules_.allowed; }
    Phase CurrentPhase() const { return phase_; }
    bool OnAir() const { return phase_ != Phase::Receiving; }
    bool Keyed() const { return keyed_; }

private:
    void Key(bool keyed);

    KeyLine& line_;
    TransmissionRules rules_;
    Phase phase_ = Phase::Receiving;
    bool keyed_ = false;
    uint32_t startMs_ = 0;
};

}  // namespace tolmira
