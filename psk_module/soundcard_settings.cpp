/*
 * Turns exchange-file values into settings the engine start can use, and builds the call sign and
 * the error texts. For four values, ReadSoundcardSettings uses the setup dialog's bar rules, so
 * the dialog and the engine start clamp them alike. PortNumberFrom and AcceptedIntensity are
 * shared with the dialog's opening.
 */
#include "psk_module/soundcard_settings.h"

#include <limits>

#include "common/number_text.h"
#include "psk_module/setup_controls.h"
#include "psk_module/soundcard_keys.h"

namespace tolmira::psk {

int16_t PortNumberFrom(int32_t stored) {
    // For example, 70000 gives port 1, while -5 fits 16 bits and passes unchanged.
    bool fits = stored >= std::numeric_limits<int16_t>::min() && stored <= std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(fits ? stored : key::kDefaultPortNumber);
}

SoundcardSettings ReadSoundcardSettings(ExchangeFile& exchange) {
    auto read = [&exchange](const char* keyName, int32_t fallback) {
        return exchange.ReadIniInt(ini::kPskSoundcard, keyName, fallback);
    };
    // The settings dialog's bars cover exactly the ranges the engine start brings values into.
    auto withinBar = [&read](SetupBar bar) {
        const ScrollBarRule& rule = RuleOf(bar);
        // Each bar supplies its own key and default; a stored centre of 4000 becomes 3500.
        return WithinBar(rule, read(rule.key, rule.defaultValue));
    };
    SoundcardSettings settings;
    settings.centerFrequency = withinBar(SetupBar::CF);
    settings.searchRange = withinBar(SetupBar::SR);
    settings.afcLimit = withinBar(SetupBar::AFC);
    settings.squelchLevel = withinBar(SetupBar::Squelch);
    // The PTT mode is taken as stored, without a range check.
    settings.pttMode = read(key::kPttMode, key::kDefaultPttMode);
    settings.portNumber = PortNumberFrom(read(key::kPortNumber, key::kDefaultPortNumber));
    // AcceptedIntensity yields 10..100, so narrowing to 16 bits keeps the value.
    settings.displayLight = static_cast<int16_t>(AcceptedIntensity(read(key::kDisplayLight, key::kDefaultDisplayLight)));
    return settings;
}

std::string ReadStationCallSign(ExchangeFile& exchange) {
    std::string call = exchange.ReadIniString(ini::kGeneral, ini::kCall, "MYCALL");
    // An empty or two-character call such as "AB" gives the replacement; the default "MYCALL"
    // passes.
    return call.size() < 3 ? kReplacementCallSign : call;
}

std::string EngineStartErrorText(int32_t code) {
    // BlankDecimal gives the leading blank, so 23 reads "Error Soundcard:  23".
    return "Error Soundcard: " + BlankDecimal(code);
}

std::string EngineMissingText(const std::string& what) {
    return "Error Soundcard: cannot find " + what + ".";
}

}  // namespace tolmira::psk
