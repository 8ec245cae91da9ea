// QPSK decisions: the coherent trellis (qpsk_trellis.h) decodes the bits from the symbols as the
// carrier loop turns them, and its best path, a symbol behind, tells the loop where each symbol
// should sit. A second one, whose paths' carriers follow the phase twice as quickly, gives the
// bits where it reads the code better, as on a fading path. The squelch is told how far the symbols' power stands above the noise's share of
// the whole band. A carrier a quarter of the symbol rate off turns a quarter from one symbol to
// the next, which the loop cannot tell from no turn at all; two more trellises read the symbols
// turned back by a quarter a symbol either way, and when they read the code clearly better while
// the first reads nothing, the mixer moves by a quarter of the symbol rate. Both read it equally
// well: the code turns the inverted bits by half a turn more each symbol, so a carrier a quarter
// of the symbol rate above the mixer, turned back a quarter too far, gives the inverted text. The
// text tells which of the two reads it the right way up (Upright).
#pragma once

#include "modems/psk31/downconverter.h"
#include "modems/psk31/qpsk_trellis.h"

#include <array>
#include <optional>

namespace tolmira::psk31 {

struct QpskDecision {
    float phaseError;        // for the carrier loop
    float agreement;         // the symbol's power above the noise's share: 0 for noise, about 0.35 at -17 dB
    std::optional<int> bit;  // a decoded bit, QpskTrellis::kDepth behind the symbol
    bool strong;             // clean enough for the carrier loop's full width (CarrierLoop::Steer)
    bool holds;              // the trellis reads a signal at the mixer: the loop is locked to it
    double moveHz = 0.0;     // how far the mixer is to move to sit on the signal
    float power;             // the carrier's power for the squelch, no more than a solid copy needs
};

class QpskDetector {
public:
    void Configure(bool lowerSideband);
    void Reset();
    // symbol: the matched filter's output at the symbol's instant, turned by the carrier loop.
    QpskDecision Push(Complex symbol);
    // baseband: each of the downconverter's samples, for the power in the whole band.
    void Hear(Complex baseband);

private:
    static constexpr int kDecisionDelay = 1;  // the loop's decisions wait for the later neighbour
    static constexpr float kBandAverage = 1.0f / (32 * kBasebandPerSymbol);  // about a second

    // Varicode the right way up has runs of three or more ones inside characters but zeros only
    // alone or as the two-bit gap, and its idle is a long run of zeros; inverted, the other way
    // round. Each such run counts for or against.
    struct Upright {
        int bit = 0;
        int run = 0;
        int score = 0;
        void Push(int decided);
    };

    void Judge(Complex cleaned, Complex turned, QpskDecision& out);
    void WeighTurns(Complex symbol, QpskDecision& out);
    void RestartTrellises();

    // [0] reads the symbols as they come; [1] and [2] turned back by a quarter a symbol more or less.
    std::array<QpskTrellis, 3> trellis_;
    std::array<float, 3> gain_{};  // each one's best path's gain, over a couple of seconds
    // Reads the symbols as they come too, with a quicker carrier: whichever of it and [0] gains
    // more gives the bits (on a fading path, this one), while [0] steers the loop, which a carrier
    // that follows the phase this quickly would leave with too little to go by.
    QpskTrellis quick_{QpskTrellis::kQuickCarrier};
    float quickGain_ = 0.0f;
    std::array<Upright, 3> upright_{};
    int turn_ = 0;                 // symbols since the trellises started, modulo 4
    int weighed_ = 0;              // symbols since then, up to the gains' settling
    float amplitude_ = 0.0f;       // the long average of the symbols' amplitude along their quarter
    float bandPower_ = 0.0f;       // per baseband sample
    int heard_ = 0;                // baseband samples, until the band's average has filled
    float excess_ = 0.0f;          // the symbols' power above the noise's share, over a few seconds
    float noise_ = 0.0f;           // the symbols' power off the best path's expectation, over a second
    bool strong_ = false;
    float alongPower_ = 0.0f;   // the symbols' power along the best path's quarters, over a few seconds
    float acrossPower_ = 0.0f;  // and across them
    bool holds_ = false;
    std::array<Complex, kDecisionDelay + 1> recent_{};  // the latest symbols, newest first
};

}  // namespace tolmira::psk31
