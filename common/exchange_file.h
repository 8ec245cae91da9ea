// The exchange file TOLMIRA.INI beside the running module, shared with the host, and the
// language file that "GENERAL" "LANGUAGE" names inside the "Language" folder.
//
// Nothing is cached: every call is one complete read or write of the file on disk, so the
// host's latest value is always seen and no handle is held between calls.
#pragma once

#include <cstdint>
#include <string>

#include "profile_store.h"

namespace tolmira {

// Section and key names of the exchange file, shared by both modules and the host tool.
namespace ini {
inline constexpr char kGeneral[] = "GENERAL";
inline constexpr char kPskSoundcard[] = "PSK31-SOUNDCARD";
inline constexpr char kPskData[] = "PSK31-DATA";
inline constexpr char kRttyData[] = "RTTY-DATA";

inline constexpr char kCall[] = "CALL";
inline constexpr char kLanguage[] = "LANGUAGE";
inline constexpr char kPos[] = "POS";
inline constexpr char kReady[] = "READY";
inline constexpr char kSoundcard[] = "SOUNDCARD";
inline constexpr char kStartOption[] = "STARTOPTION";
}  // namespace ini

inline constexpr char kExchangeFileName[] = "TOLMIRA.INI";
inline constexpr char kDefaultLanguageFile[] = "english.lan";

class ExchangeFile {
public:
    // moduleDir: the directory of the running executable, without a trailing separator.
    ExchangeFile(ProfileStore& store, std::string moduleDir);

    int32_t ReadIniInt(const std::string& section, const std::string& key, int32_t fallback);
    std::string ReadIniString(const std::string& section, const std::string& key,
                              const std::string& fallback);
    void WriteIni(const std::string& section, const std::string& key, const std::string& value);
    // The language file is looked up again on every call, so the host may switch it at any time.
    std::string ReadLanguageText(const std::string& section, const std::string& key,
                                 const std::string& fallback);

    std::string ExchangePath() const;
    std::string LanguagePath();

private:
    ProfileStore& store_;
    std::string moduleDir_;
};

}  // namespace tolmira
