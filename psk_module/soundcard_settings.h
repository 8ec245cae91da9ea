// Faralon's sound-card settings and station call sign as read from the exchange file at start
// and at every engine start, with the rules that keep them within what the engine accepts.
#pragma once

#include <cstdint>
#include <string>

#include "common/exchange_file.h"
#include "psk_module/soundcard_keys.h"

namespace tolmira::psk {

struct SoundcardSettings {
    int32_t centerFrequency = key::kDefaultCenterFrequency;  // Hz, 100..3500
    int32_t searchRange = key::kDefaultSearchRange;          // Hz, 0..50
    int32_t afcLimit = key::kDefaultAfcLimit;                // Hz, 0..1000
    int32_t squelchLevel = key::kDefaultSquelch;             // 0..99
    int32_t pttMode = key::kDefaultPttMode;                  // keying lines, passed on unchecked
    int16_t portNumber = key::kDefaultPortNumber;            // COM port, passed on unchecked
    int16_t displayLight = key::kDefaultDisplayLight;        // waterfall intensity, 10..100
    bool operator==(const SoundcardSettings&) const = default;
};

// Section "PSK31-SOUNDCARD". Centre, search range, AFC limit and squelch are clamped to their
// nearer bound; an intensity outside 10..100 falls back to 50, not to the nearer bound. A port
// number that does not fit 16 bits (only a hand-edited file holds one) falls back to 1.
SoundcardSettings ReadSoundcardSettings(ExchangeFile& exchange);

// PortNumber is a 16-bit setting; a stored number beyond that counts as port 1.
int16_t PortNumberFrom(int32_t stored);

inline constexpr char kReplacementCallSign[] = "N0CALL/MM";

// "GENERAL" "CALL", default "MYCALL"; fewer than 3 characters give "N0CALL/MM".
std::string ReadStationCallSign(ExchangeFile& exchange);

// The refused engine start as the user sees it: "Error Soundcard: " and the code in blank-led
// form, so 23 reads "Error Soundcard:  23".
std::string EngineStartErrorText(int32_t code);
// An engine that cannot be reached at all: "Error Soundcard: cannot find " and what is missing.
std::string EngineMissingText(const std::string& what);

}  // namespace tolmira::psk
