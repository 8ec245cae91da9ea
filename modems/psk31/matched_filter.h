// The filter matched to PSK31's pulse, a raised cosine two symbols long, at the baseband rate:
// the best signal-to-noise ratio at each symbol's instant, where each neighbouring symbol leaks
// in with a sixth of the wanted amplitude.
#pragma once

#include "modems/psk31/downconverter.h"

#include <array>

namespace tolmira::psk31 {

// The neighbours' share of a symbol's amplitude at the matched filter's output (the pulse's
// autocorrelation one symbol away).
inline constexpr float kNeighbourLeak = 1.0f / 6.0f;

class MatchedFilter {
public:
    MatchedFilter();
    Complex Push(Complex baseband);

private:
    static constexpr int kTaps = 2 * kBasebandPerSymbol;
    std::array<float, kTaps> taps_{};
    std::array<Complex, 2 * kTaps> ring_{};
    int pos_ = 0;
};

}  // namespace tolmira::psk31
