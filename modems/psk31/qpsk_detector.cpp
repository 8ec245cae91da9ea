#include "modems/psk31/qpsk_detector.h"

#include "modems/psk31/matched_filter.h"
#include "modems/psk31/psk31_symbols.h"

#include <algorithm>
#include <cmath>

namespace tolmira::psk31 {

namespace {

constexpr float kAmplitudeAverage = 1.0f / 64.0f;
// Noise alone leaves this share of the band's power (per baseband sample) in each matched symbol.
constexpr float kNoiseShare = 0.1f;
// A symbol's power over the noise's share, less one, is about 1.3 for a signal at -17 dB (SNR in
// 3 kHz) and 0 for noise, whose symbols spread it by about 1 each. Scaled by this, the squelch's
// average (about 60 symbols) reaches its default only where the symbols hold about 0.9 more than
// noise, some six times the spread of that average on noise alone.
constexpr float kSignalExcess = 3.6f;
// Above about -11 dB (an excess of 3.4) the decisions are clean enough for the wide loop, which
// follows a drift; below it the wide loop's noise costs more than its speed gains.
constexpr float kExcessAverage = 1.0f / 64.0f;
constexpr float kStrongExcess = 3.4f;
constexpr float kWeakExcess = 3.0f;
// The level the squelch sees goes no higher than this many times the noise (Push).
constexpr float kNoiseAverage = 1.0f / 32.0f;
constexpr float kCopiedOverNoise = 1.5f;
constexpr float kNoiseFloor = 0.01f;
// Across the best path's quarters, a signal the trellis reads leaves a tenth of the power along
// them at -13 dB, a fifth at -16 dB; noise, or a signal the loop is not locked to, leaves a
// quarter to a third, though the path picks its quarters to fit.
constexpr float kFitAverage = 1.0f / 128.0f;
constexpr float kHeldFit = 0.16f;
constexpr float kLostFit = 0.2f;
// A turned trellis must gain this much more than the unturned one, over about two seconds, once
// the gains have settled, before the mixer moves.
constexpr float kGainAverage = 1.0f / 64.0f;
constexpr int kGainSettling = 128;
constexpr float kTurnedLead = 1.3f;
// No character's code is longer than this, the extended varicode's included; the text must be
// this many runs surer one way than the other.
constexpr int kLongestRun = 12;
constexpr int kUprightLead = 4;

Complex At(int quarter) { return QuarterTurn<float>(quarter); }

}  // namespace

void QpskDetector::Configure(bool lowerSideband) {
    for (QpskTrellis& trellis : trellis_) trellis.Configure(lowerSideband);
    quick_.Configure(lowerSideband);
}

void QpskDetector::RestartTrellises() {
    for (QpskTrellis& trellis : trellis_) trellis.Reset();
    quick_.Reset();
    gain_.fill(0.0f);
    quickGain_ = 0.0f;
    upright_.fill({});
    turn_ = 0;
    weighed_ = 0;
}

void QpskDetector::Reset() {
    RestartTrellises();
    amplitude_ = 0.0f;
    bandPower_ = 0.0f;
    heard_ = 0;
    excess_ = 0.0f;
    noise_ = 0.0f;
    strong_ = false;
    alongPower_ = 0.0f;
    acrossPower_ = 0.0f;
    holds_ = false;
    recent_.fill({0.0f, 0.0f});
}

void QpskDetector::Hear(Complex baseband) {
    // A plain mean until there are enough samples for the running average.
    if (static_cast<float>(heard_) * kBandAverage < 1.0f) ++heard_;
    bandPower_ += std::max(kBandAverage, 1.0f / static_cast<float>(heard_)) * (std::norm(baseband) - bandPower_);
}

QpskDecision QpskDetector::Push(Complex r) {
    QpskDecision out{};
    const QpskTrellis& trellis = trellis_[0];
    const std::optional<int> steadyBit = trellis_[0].Push(r);
    const std::optional<int> quickBit = quick_.Push(r);
    gain_[0] += kGainAverage * (trellis_[0].Gain() - gain_[0]);
    quickGain_ += kGainAverage * (quick_.Gain() - quickGain_);
    out.bit = quickGain_ > gain_[0] ? quickBit : steadyBit;
    std::rotate(recent_.rbegin(), recent_.rbegin() + 1, recent_.rend());
    recent_[0] = r;
    // The symbol a step back, turned by the best path's carrier, cleared of both neighbours' leak
    // along that path and turned onto the quarter it puts the symbol at: the loop pulls the
    // path's carrier onto the axes.
    const Complex carrier = trellis.Carrier() / (std::abs(trellis.Carrier()) + 1e-20f);
    const Complex cleaned = recent_[kDecisionDelay] * std::conj(carrier) -
                            kNeighbourLeak * amplitude_ *
                                (At(trellis.Quarter(kDecisionDelay - 1)) + At(trellis.Quarter(kDecisionDelay + 1)));
    const Complex turned = cleaned * std::conj(At(trellis.Quarter(kDecisionDelay)));
    amplitude_ += kAmplitudeAverage * (std::abs(turned.real()) - amplitude_);
    // Scaled to the amplitude, so that a symbol in a fade barely moves the loop.
    out.phaseError = turned.imag() / (amplitude_ + 1e-20f);
    // What the squelch needs of the level is whether the copy holds: on a strong signal a fade of
    // 20 dB still leaves a solid copy, so the level it sees goes no higher than a copy needs over
    // the noise, which the best path's residual measures; it closes only where the carrier sinks
    // well into the noise. A signal without noise leaves a residual that comes and goes with the
    // text; a floor 20 dB under the signal steadies it.
    const float carrierPower = std::norm(trellis.Carrier());
    noise_ += kNoiseAverage * (std::norm(turned - std::sqrt(carrierPower)) - noise_);
    const float noise = std::max(noise_, kNoiseFloor * amplitude_ * amplitude_);
    out.power = std::min(carrierPower, kCopiedOverNoise * noise);
    Judge(r, turned, out);
    WeighTurns(r, out);
    return out;
}

// Whether a signal is there at all is told by power, not phase: at the SNR the trellis still
// copies, a symbol's phase says too little on its own, while the signal's power, crowded into the
// matched filter's narrow band, stands well above the noise's share of the whole band. Whether the
// loop is locked to it is told by how closely the symbols keep to the best path's quarters.
void QpskDetector::Judge(Complex symbol, Complex turned, QpskDecision& out) {
    const float excess = std::norm(symbol) / (kNoiseShare * bandPower_ + 1e-30f) - 1.0f;
    out.agreement = excess / kSignalExcess;
    excess_ += kExcessAverage * (excess - excess_);
    strong_ = excess_ >= (strong_ ? kWeakExcess : kStrongExcess);
    out.strong = strong_;
    alongPower_ += kFitAverage * (turned.real() * turned.real() - alongPower_);
    acrossPower_ += kFitAverage * (turned.imag() * turned.imag() - acrossPower_);
    holds_ = acrossPower_ < (holds_ ? kLostFit : kHeldFit) * alongPower_;
    out.holds = holds_;
}

void QpskDetector::Upright::Push(int decided) {
    if (decided != bit) {
        if (run >= 3 && run <= kLongestRun) score += bit != 0 ? 1 : -1;
        bit = decided;
        run = 0;
    }
    if (++run == kLongestRun + 1) score += bit == 0 ? 1 : -1;
}

void QpskDetector::WeighTurns(Complex symbol, QpskDecision& out) {
    const std::optional<int> bits[] = {trellis_[1].Push(symbol * std::conj(At(turn_))),
                                       trellis_[2].Push(symbol * At(turn_))};
    turn_ = (turn_ + 1) & 3;
    for (size_t k = 1; k < trellis_.size(); ++k) {
        if (bits[k - 1]) upright_[k].Push(*bits[k - 1]);
    }
    for (size_t k = 1; k < trellis_.size(); ++k) gain_[k] += kGainAverage * (trellis_[k].Gain() - gain_[k]);
    if (weighed_ < kGainSettling) {
        ++weighed_;
        return;
    }
    if (holds_ || std::max(gain_[1], gain_[2]) <= kTurnedLead * gain_[0]) return;
    const int lead = upright_[1].score - upright_[2].score;
    if (std::abs(lead) < kUprightLead) return;
    // Read turned back a quarter a symbol more, the signal sits a quarter of the symbol rate above
    // the mixer.
    out.moveHz = (lead > 0 ? 1.0 : -1.0) * kBaud / 4.0;
    RestartTrellises();
}

}  // namespace tolmira::psk31
