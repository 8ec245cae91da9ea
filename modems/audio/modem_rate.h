// The one sample rate the open modems, their spectrum display and their tools work at: 8000
// samples per second, what the sound card is opened at and what the band simulators make.
#pragma once

namespace tolmira::audio {

inline constexpr int kModemRateHz = 8000;

}  // namespace tolmira::audio
