#include "soundcard_settings.h"

#include <algorithm>
#include <limits>

#include "number_text.h"
#include "soundcard_keys.h"

namespace tolmira::psk {

namespace {

int16_t Fit16(int32_t value, int16_t fallback) {
    bool fits = value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
    return fits ? static_cast<int16_t>(value) : fallback;
}

}  // namespace

SoundcardSettings ReadSoundcardSettings(ExchangeFile& exchange) {
    auto read = [&exchange](const char* keyName, int32_t fallback) {
        return exchange.ReadIniInt(ini::kPskSoundcard, keyName, fallback);
    };
    SoundcardSettings settings;
    settings.centerFrequency = std::clamp(read(key::kCenterFrequency, key::kDefaultCenterFrequency), 100, 3500);
    settings.searchRange = std::clamp(read(key::kSearchRange, key::kDefaultSearchRange), 0, 50);
    settings.afcLimit = std::clamp(read(key::kAfcLimit, key::kDefaultAfcLimit), 0, 1000);
    settings.squelchLevel = std::clamp(read(key::kSquelch, key::kDefaultSquelch), 0, 99);
    settings.pttMode = read(key::kPttMode, key::kDefaultPttMode);
    settings.portNumber = Fit16(read(key::kPortNumber, key::kDefaultPortNumber), key::kDefaultPortNumber);
    int32_t light = read(key::kDisplayLight, key::kDefaultDisplayLight);
    settings.displayLight = static_cast<int16_t>(light > 100 || light < 10 ? key::kDefaultDisplayLight : light);
    return settings;
}

std::string ReadStationCallSign(ExchangeFile& exchange) {
    std::string call = exchange.ReadIniString(ini::kGeneral, ini::kCall, "MYCALL");
    return call.size() < 3 ? kReplacementCallSign : call;
}

std::string EngineStartErrorText(int32_t code) {
    return "Error Soundcard: " + BlankDecimal(code);
}

std::string EngineMissingText(const std::string& what) {
    return "Error Soundcard: cannot find " + what + ".";
}

}  // namespace tolmira::psk
