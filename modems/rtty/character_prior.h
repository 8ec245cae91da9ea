// How likely each code is before it is heard, in letters and in figures: ordinary English in the
// letters case, numbers and their punctuation in the figures case, each mixed with a uniform share
// so that call signs and uncommon text are still copied whenever the signal itself is clear. Whole-
// character decisions add these to the bits' log-likelihood ratios.
#pragma once

#include <array>

#include "modems/rtty/ita2.h"

namespace tolmira::rtty {

// ln P(code | case) for the 32 codes.
const std::array<double, 32>& CharacterLogPrior(Ita2Case textCase);

}  // namespace tolmira::rtty
