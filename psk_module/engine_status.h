// What the engine's notifications show on the panel: the status bar's text for a status code,
// the receive-frequency label and the level bar. The panel's status text is the only record of
// the engine's state (the display tunes on a click only while it reads kRxModeText); the receive
// frequency itself is kept as a number beside the label that shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolmira::psk {

inline constexpr char kRxModeText[] = "RX Mode";

// The panel text for a status code, exactly as the engine's authors wrote it; nothing for
// codes 4 to 9, above 33 or negative (the text then stays as it was).
std::optional<std::string_view> EngineStatusText(int32_t code);

// Whether a click on the display tunes the receiver, judged by the status panel's text.
bool TunesOnClick(std::string_view statusText);

inline constexpr int kLevelMin = 0;
inline constexpr int kLevelMax = 100;

// The level bar runs from 0 to 100; a level outside shows at the nearer bound.
int LevelBarValue(int32_t level);

// What a receive-frequency notification changes: the label only when its text differs, the
// level bar only when its value differs. Empty members mean "leave as it is".
struct ReceiveFrequencyUpdate {
    std::optional<std::string> frequencyText;
    std::optional<int> levelBarValue;
};

ReceiveFrequencyUpdate ReceiveFrequencyChanges(std::string_view shownText, int shownLevel,
                                               int32_t frequencyHz, int32_t level);

}  // namespace tolmira::psk
