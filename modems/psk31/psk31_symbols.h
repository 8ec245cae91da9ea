// What the transmitter and the receiver agree on beyond varicode: the symbol length and how
// QPSK31's code bits turn the carrier's phase.
#pragma once

#include "modems/psk31/psk31_modem.h"

#include <array>
#include <complex>

namespace tolmira::psk31 {

inline constexpr int kSamplesPerSymbol = static_cast<int>(kSampleRateHz / kBaud);  // 256

// Phase change in quarter turns for the code bits (first << 1) | second, as the mode's author
// published it: 00 reverses the phase (so the idle of zeros is BPSK31's reversals), 01 keeps it,
// 10 turns it back a quarter (-90 degrees), 11 a quarter ahead (+90 degrees). Ahead is
// counter-clockwise, as the carrier's phase advances on the upper sideband; the lower sideband is
// the same signal mirrored, so there every turn goes the other way.
inline constexpr std::array<int, 4> kQpskQuarterTurns = {2, 0, 3, 1};

// The carrier's phase after a number of quarter turns (any integer, taken modulo 4), as a unit
// phasor: exact, where a cosine and a sine of a multiple of pi/2 would leave rounding behind.
template <typename Real>
constexpr std::complex<Real> QuarterTurn(int quarters) {
    constexpr std::complex<Real> kTurns[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    return kTurns[quarters & 3];
}

}  // namespace tolmira::psk31
