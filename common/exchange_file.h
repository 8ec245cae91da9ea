// The exchange file TOLMIRA.INI beside the running module, shared with the host, and the
// language file that "GENERAL" "LANGUAGE" names inside the "Language" folder.
//
// Nothing is cached, the platform's own copy in memory included: every call is one complete read
// or write of the file on disk, so the host's latest value is always seen and no handle is held
// between calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/profile_store.h"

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

// Either module's exit code when a write of the exchange file failed during its run: the host
// may have read stale values meanwhile.
inline constexpr int kExitExchangeFileUnwritable = 2;
inline constexpr char kDefaultLanguageFile[] = "english.lan";

class ExchangeFile {
public:
    // moduleDir: the directory of the running executable, without a trailing separator.
    ExchangeFile(ProfileStore& store, std::string moduleDir);

    int32_t ReadIniInt(const std::string& section, const std::string& key, int32_t fallback);
    std::string ReadIniString(const std::string& section, const std::string& key,
                              const std::string& fallback);
    // A failed write is lost, as every write is attempted anew; the first one in a run calls the
    // handler set below, so the module can tell the user once.
    void WriteIni(const std::string& section, const std::string& key, const std::string& value);
    // Called right after the first failed write, while the platform still holds its error.
    void OnFirstWriteFailure(std::function<void()> handler) { onFirstWriteFailure_ = std::move(handler); }
    bool WriteFailed() const { return writeFailed_; }
    // The language file is looked up again on every call, so the host may switch it at any time.
    std::string ReadLanguageText(const std::string& section, const std::string& key,
                                 const std::string& fallback);

    std::string ExchangePath() const;
    std::string LanguagePath();

private:
    ProfileStore& store_;
    std::string moduleDir_;
    std::function<void()> onFirstWriteFailure_;
    bool writeFailed_ = false;
};

}  // namespace tolmira
