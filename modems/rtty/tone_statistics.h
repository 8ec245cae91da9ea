// Automatic threshold correction as a statistical model: each tone has its own amplitude when keyed
// and its own noise, both learnt from decided bits. A bit's log-likelihood ratio then weighs each
// tone by how well it is heard, so that copy goes on when one tone fades or is filtered away, and
// the whole-character decisions get soft values on one scale.
#pragma once

namespace tolmira::rtty {

// ln I0(x) for x >= 0, the modified Bessel function of order zero.
double LogBesselI0(double x);

class ToneStatistics {
public:
    // Starts again from a neutral model scaled to the given mean power of a filter output.
    void Reset(double meanPower);
    // Learns from one decided bit: the two filters' output powers and which tone was keyed. Quickly
    // while a signal is being acquired, then steadily.
    void Learn(double markPower, double spacePower, bool mark, bool quickly);
    // ln p(outputs | mark) - ln p(outputs | space) for one bit's filter output powers.
    double Llr(double markPower, double spacePower) const;
    // ln p(sum | tone keyed in `bits` bits) - ln p(sum | tone silent) for the phase-aligned sum of
    // one tone's filter outputs over the bits in which it was keyed (tone 0 mark, 1 space).
    double KeyedLogLikelihood(int tone, double sumMagnitude, int bits) const;
    // The same for one bit on a path that fades as fast as the bits come (flutter): the keyed tone's
    // power then spreads exponentially about its mean instead of standing at a steady amplitude.
    double FadedKeyedLogLikelihood(int tone, double power) const;
    // The mean power of a tone's filter output while the tone is keyed, as learnt.
    double KeyedPower(int tone) const { return on_[tone]; }
    // How much a tone's filter output is worth against its noise: amplitude over noise variance.
    double Weight(int tone) const;
    // The signal-to-noise ratio of a bit, in dB, from the tones' amplitudes and noise.
    double BitSnrDb() const;

private:
    double on_[2] = {2.0, 2.0};   // mean power of a filter output while its tone is keyed
    double off_[2] = {1.0, 1.0};  // ... while it is not
};

}  // namespace tolmira::rtty
