// Between the detectors and the text: decided bits wait a few symbols before the squelch judges
// them, so that the few decided after a signal ended are still held back when it closes; bits
// still in a detector's pipeline when the squelch opened were decided before it did and are
// dropped; and a character begun while the squelch was closed started in noise and is dropped.
#pragma once

#include "modems/psk31/varicode.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tolmira::psk31 {

class CharacterGate {
public:
    void Reset() { varicode_.Reset(); }
    // open: the squelch now; pipelineSymbols: the detector's delay. Gives a character when the
    // bit ends one that may print.
    std::optional<uint8_t> Push(int bit, bool open, int pipelineSymbols);

private:
    static constexpr int kDelay = 6;
    std::array<uint8_t, kDelay> line_{};
    int pos_ = 0;
    int held_ = 0;  // bits still to drop after the squelch opened
    bool begunClosed_ = false;
    VaricodeDecoder varicode_;
};

}  // namespace tolmira::psk31
