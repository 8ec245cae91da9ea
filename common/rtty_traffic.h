// A few amateur RTTY exchanges (a CQ call, a ragchew with RST reports, a contest run), line by line
// without line ends: what the stand-in mmtty "receives" and what the open RTTY program's simulated
// band sends. The call signs are made up: a US-style prefix with a four-letter suffix, a form that
// is never issued.
#pragma once

#include <span>
#include <string_view>

namespace tolmira {

std::span<const std::string_view> RttyTraffic();

}  // namespace tolmira
