/*
 * Delays each decided bit six symbols before the squelch judges it, drops bits decided before it
 * opened, and lets varicode print only characters begun while printing.
 */
#include "modems/psk31/character_gate.h"

namespace tolmira::psk31 {

std::optional<uint8_t> CharacterGate::Push(int bit, bool open, int pipelineSymbols) {
    const int oldest = line_[pos_];
    line_[pos_] = static_cast<uint8_t>(bit);
    pos_ = (pos_ + 1) % kDelay;
    if (!open) {
        // While closed, the count to drop is rearmed every bit: the pipeline plus this delay.
        held_ = pipelineSymbols + kDelay;
    } else if (held_ > 0) {
        --held_;
    }
    const bool printing = open && held_ == 0;
    const auto c = varicode_.Push(oldest);
    const bool keep = c && printing && !begunClosed_;
    if (!printing && !varicode_.BetweenCharacters()) begunClosed_ = true;
    if (varicode_.BetweenCharacters()) begunClosed_ = false;
    return keep ? c : std::nullopt;
}

}  // namespace tolmira::psk31
