// The squelch: decides whether a signal is there, and whether what is decoded now should print.
// It opens on the signal's phase quality: the agreement of the symbols' phases (squared for BPSK,
// to the fourth power for QPSK) with the reference the detector decides against, averaged over
// about a second; noise averages zero. Once open it holds a BPSK signal through a fade: printing
// stops while the last few symbols agree no better than noise and starts again as soon as they
// are clearly clean, and only a signal whose quality has stayed low for longer than a fade lasts
// has ended. QPSK's agreement over a few symbols spreads too far on a weak signal to tell a dip
// from noise, so QPSK judges the end of a signal by its power instead, and closes at once.
#pragma once

#include "modems/psk31/psk31_modem.h"

namespace tolmira::psk31 {

// What the squelch is told of each symbol.
struct SymbolQuality {
    float agreement;          // against the carrier loop: near 1 clean and locked, 0 for noise
    float detectorAgreement;  // the same against the reference the detector decides with
    float power;              // the symbol's power
    float levelPower;         // the signal level's average
};

class Squelch {
public:
    void Configure(int threshold, Mode mode);
    // A new signal or a new frequency: the quality is judged afresh.
    void Restart();
    void Update(const SymbolQuality& symbol);

    bool Open() const { return open_; }
    // A signal is there: printing, or held through a dip.
    bool Present() const { return present_; }
    // Whether a BPSK signal is being held: its quality has not stayed low for longer than a fade.
    bool Held() const { return mode_ == Mode::Bpsk && fadedSymbols_ <= kHoldSymbols; }
    bool Weak() const;
    // Weak, but not for longer than a fade lasts.
    bool Dipping() const { return (Weak() || fadedSymbols_ > 0) && fadedSymbols_ <= kHoldSymbols; }
    // The last few symbols agree clearly with the carrier loop: it holds a signal.
    bool Clean() const;
    int Quality() const;      // 0..99 on the squelch's scale
    float Average() const { return quality_; }
    float Recent() const { return recentQuality_; }

private:
    // A deep fade on a poor path rarely lasts a second; a signal weak for longer has ended.
    static constexpr int kHoldSymbols = 2 * 31;
    bool Strong() const;

    int threshold_ = 50;
    Mode mode_ = Mode::Bpsk;
    float quality_ = 0.0f;
    float recentQuality_ = 0.0f;    // over a few symbols
    float recentAgreement_ = 0.0f;  // the detector's own, over a few symbols
    int symbols_ = 0;               // since the quality was last started afresh
    int fadedSymbols_ = 0;          // of low quality, in a row
    float recentPower_ = 0.0f;      // over a few symbols
    float openPower_ = 0.0f;        // while printing, over a couple of seconds
    bool present_ = false;          // opened for a signal that has not ended
    bool open_ = false;             // printing
};

}  // namespace tolmira::psk31
