/*
 * Turns the engine's notifications into what the panel shows. A status code is looked up in a
 * fixed table of texts, and the texts are kept character for character. Click-to-tune is decided
 * by comparing the panel's current text with kRxModeText. A receive-frequency notification is
 * formatted and its level clamped, and each result is compared with what the panel already shows,
 * so the caller only touches controls whose content really changes. Every function here is
 * stateless: the caller holds the shown text and level and passes them in on each call.
 */
#include "psk_module/engine_status.h"

#include <algorithm>
#include <array>

#include "common/number_text.h"

namespace tolmira::psk {
namespace {

struct StatusText {
    int32_t code;
    std::string_view text;
};

// The texts exactly as operators and the host have always seen them, spelling included:
// nothing reads them as prose, and "RX Mode" is matched character for character.
constexpr std::array<StatusText, 28> kStatusTexts{{
    {0, "RX Mode"},
    {1, "TX Mode"},
    {2, "CPU to slow or busy"},
    {3, "Is finishing transmitting remaining characters in buffer and any CW ID"},
    {10, "Memory Allocation error"},
    {11, "Tried to read and soundcard is not open"},
    {12, "Input buffers over-flowed"},
    {13, "Timed out waiting for input buffers"},
    {14, "Tried to write and soundcard is not open"},
    {15, "Output buffers under-flowed"},
    {16, "Timed out waiting for output buffers"},
    {17, "Card doesn 't support 16bit, 8000Hz, Mono format"},
    {18, "Still something playing on soundcard"},
    {19, "Header Not prepared"},
    {20, "Device is synchronous"},
    {21, "Bad Device ID, Soundcard Not Present"},
    {22, "Driver failed to enable"},
    {23, "Device already allocated"},
    {24, "device Handle Is Invalid"},
    {25, "No device driver present"},
    {26, "Function isn() 't supported"},
    {27, "Error value out of range"},
    {28, "Invalid flag passed"},
    {29, "Invalid parameter passed"},
    {30, "Handle being used"},
    {31, "Driver does not call DriverCallback"},
    {32, "Registry Error"},
    {33, "Unknown Error"},
}};

}  // namespace

// Linear scan of the 28 entries. Each code appears once in the table, so the order of the entries
// does not change the result.
std::optional<std::string_view> EngineStatusText(int32_t code) {
    for (const StatusText& entry : kStatusTexts) {
        if (entry.code == code) return entry.text;
    }
    return std::nullopt;
}

// Exact, case-sensitive equality: a text that differs only in case or in trailing blanks does not
// tune.
bool TunesOnClick(std::string_view statusText) {
    return statusText == kRxModeText;
}

// Values are clamped to the bar's range: 150 shows as 100, -3 as 0.
int LevelBarValue(int32_t level) {
    return std::clamp<int32_t>(level, kLevelMin, kLevelMax);
}

ReceiveFrequencyUpdate ReceiveFrequencyChanges(std::string_view shownText, int shownLevel,
                                               int32_t frequencyHz, int32_t level) {
    ReceiveFrequencyUpdate update;
    // The comparison is made on the formatted text, so the label is rewritten only when the
    // formatted string differs from shownText.
    std::string text = BlankDecimal(frequencyHz);
    if (text != shownText) update.frequencyText = std::move(text);
    // The comparison uses the clamped value, so a level moving from 120 to 130 while the bar
    // already shows 100 changes nothing.
    const int value = LevelBarValue(level);
    if (value != shownLevel) update.levelBarValue = value;
    return update;
}

}  // namespace tolmira::psk
