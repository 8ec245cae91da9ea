/*
 * Tracks the carrier phase of PSK symbols. Derotate turns a symbol back by the tracked phase, and
 * Steer or SteerNarrow move that phase by the detector's error and return a frequency correction
 * in Hz.
 */
#include "modems/psk31/carrier_loop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolmira::psk31 {

namespace {

constexpr double kOmegaT = 0.09;
// A proportional gain of 2 times damping times bandwidth, with damping 0.707; kDriftGainHz feeds a
// third integrator that follows drifting frequency.
constexpr double kPhaseGain = 2.0 * 0.707 * kOmegaT;
constexpr double kFrequencyGainHz = kOmegaT * kOmegaT * kBaud / (2.0 * std::numbers::pi);
constexpr double kMaxDriftHz = 5.0 / kBaud;  // 5 Hz a second
constexpr double kDriftGainHz = kOmegaT * kOmegaT * kOmegaT / 4.0 * kBaud / (2.0 * std::numbers::pi);

// A third of the bandwidth, for QPSK's weaker signals.
constexpr double kNarrowOmegaT = 0.03;
constexpr double kNarrowPhaseGain = 2.0 * 0.707 * kNarrowOmegaT;
constexpr double kNarrowFrequencyGainHz = kNarrowOmegaT * kNarrowOmegaT * kBaud / (2.0 * std::numbers::pi);

}  // namespace

Complex CarrierLoop::Derotate(Complex symbol) const {
    return symbol * std::polar(1.0f, static_cast<float>(-phase_));
}

double CarrierLoop::Steer(float phaseError) {
    // The error is held to ±1, so one noisy symbol moves the phase by at most kPhaseGain, about
    // 0.127 rad.
    phaseError = std::clamp(phaseError, -1.0f, 1.0f);
    phase_ = std::remainder(phase_ + kPhaseGain * phaseError, 2.0 * std::numbers::pi);
    driftHz_ = std::clamp(driftHz_ + kDriftGainHz * phaseError, -kMaxDriftHz, kMaxDriftHz);
    return kFrequencyGainHz * phaseError + driftHz_;
}

double CarrierLoop::SteerNarrow(float phaseError) {
    phaseError = std::clamp(phaseError, -1.0f, 1.0f);
    phase_ = std::remainder(phase_ + kNarrowPhaseGain * phaseError, 2.0 * std::numbers::pi);
    // The narrow loop leaves the drift estimate as Steer last set it, but still adds it.
    return kNarrowFrequencyGainHz * phaseError + driftHz_;
}

}  // namespace tolmira::psk31
