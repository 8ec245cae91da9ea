// Symbol timing from the symbol-rate line in the squared envelope: the amplitude dips at each
// phase change, so |y|^2 carries a line at 31.25 Hz whose phase points at the symbols' edges.
// The line is averaged over about 32 symbols, and each symbol moves the sampling instant by a
// tenth of the measured error; for the first symbols after a restart both are doubled, so that
// the timing settles within a new signal's preamble. A fading signal weighs less in the average
// while it is weak, so the timing coasts through a fade.
#pragma once

#include "modems/psk31/downconverter.h"

#include <array>

namespace tolmira::psk31 {

class SymbolTiming {
public:
    SymbolTiming();

    // A new signal: fast again for its first symbols.
    void Restart() { symbols_ = 0; }

    // Takes the matched filter's output; true when a symbol's sample, interpolated at its
    // instant, is ready in symbol.
    bool Push(Complex filtered, Complex& symbol);

private:
    static constexpr int kHistory = 64;
    std::array<Complex, kHistory> history_{};
    long long index_ = -1;  // of the newest history entry
    std::array<Complex, kBasebandPerSymbol> lineReference_{};
    Complex line_{0.0f, 0.0f};
    double nextSymbolAt_ = kBasebandPerSymbol;
    int symbols_ = 0;  // since the last restart
};

}  // namespace tolmira::psk31
