// The yardstick the RTTY benchmark measures the receiver against: the plain detector of the
// textbooks. The same one-bit matched filters, mark envelope minus space envelope, a fixed
// threshold at zero, a start bit found by the first mark-to-space crossing, each bit sampled at its
// end, ITA2 with unshift on space. No threshold correction, no AFC, no squelch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modems/rtty/rtty_modem.h"

namespace tolmira::modem {

std::string PlainFskDecode(const rtty::Settings& settings, const std::vector<int16_t>& samples);

}  // namespace tolmira::modem
