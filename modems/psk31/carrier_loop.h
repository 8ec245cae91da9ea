// The carrier loop: a decision-directed phase-locked loop of about 1.5 Hz noise bandwidth at one
// update a symbol. Its phase turns each symbol back onto the axes; its frequency integrator
// steers the mixer (the AFC), and a third integrator learns a steady drift, so that a drifting
// carrier is followed without lag. The phase error it is given is scaled to the signal's long
// average amplitude, so through a fade, where the symbols shrink, the loop barely moves: it coasts.
#pragma once

#include "modems/psk31/downconverter.h"

namespace tolmira::psk31 {

class CarrierLoop {
public:
    // A new search: the drift learnt on the old signal says nothing about the next.
    void ForgetDrift() { driftHz_ = 0.0; }

    // The symbol turned by the loop's phase.
    Complex Derotate(Complex symbol) const;

    // phaseError in radians (clamped to +-1); returns how far (Hz) the mixer is to move.
    double Steer(float phaseError);
    // The same for weak QPSK, with a loop a third as wide that keeps the drift learnt so far but
    // learns no more: its decisions are too noisy to teach one.
    double SteerNarrow(float phaseError);

private:
    double phase_ = 0.0;
    double driftHz_ = 0.0;  // per symbol
};

}  // namespace tolmira::psk31
