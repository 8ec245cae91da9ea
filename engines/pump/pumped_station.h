// What the sound card's pump (win32/card_pump.h) moves audio for: an engine's receiver and its
// transmitter, whose keying a TransmitControl (engines/keying/transmit_control.h) decides.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolmira {

class PumpedStation {
public:
    virtual ~PumpedStation() = default;

    // Recorded audio. A station drops it while on the air: the receiver would hear its own transmitter.
    virtual void Receive(const int16_t* samples, size_t count) = 0;
    // From a start until the transmission has been played or cut off.
    virtual bool OnAir() const = 0;
    // Transmit audio for the output: up to count samples, fewer once the transmission has ended.
    virtual size_t Transmit(int16_t* out, size_t count) = 0;
    // The transmitter has given its last sample; the output is playing out what it holds.
    virtual bool AwaitingPlayout() const = 0;
};

}  // namespace tolmira
