// Faralon's keys in section "PSK31-SOUNDCARD" of the exchange file, with the defaults that
// every reader uses. The host writes the geometry keys; the settings dialog and the engine
// start read and write the rest.
#pragma once

#include <cstdint>

namespace tolmira::psk::key {

inline constexpr char kTop[] = "TOP";
inline constexpr char kLeft[] = "LEFT";
inline constexpr char kWidth[] = "WIDTH";
inline constexpr char kHeight[] = "HEIGHT";
inline constexpr char kStatusBar[] = "STATUSBAR";
inline constexpr char kCard[] = "CARD";
inline constexpr char kCenterFrequency[] = "CENTERFREQUENCY";
inline constexpr char kSearchRange[] = "SEARCHRANCH";  // sic: the host reads this spelling
inline constexpr char kAfcLimit[] = "AFCLIMIT";
inline constexpr char kSquelch[] = "SQUELCH";
inline constexpr char kPttMode[] = "PTTMODE";
inline constexpr char kPortNumber[] = "PORTNUMBER";
inline constexpr char kDisplayLight[] = "DISPLAYLIGHT";

inline constexpr int32_t kDefaultStatusBar = 1;
inline constexpr int32_t kDefaultCard = -1;
inline constexpr int32_t kDefaultCenterFrequency = 1500;
inline constexpr int32_t kDefaultSearchRange = 25;
inline constexpr int32_t kDefaultAfcLimit = 50;
inline constexpr int32_t kDefaultSquelch = 50;
inline constexpr int32_t kDefaultPttMode = 0;
inline constexpr int32_t kDefaultPortNumber = 1;
inline constexpr int32_t kDefaultDisplayLight = 50;

}  // namespace tolmira::psk::key
