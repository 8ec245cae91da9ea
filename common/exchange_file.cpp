#include "common/exchange_file.h"

#include <utility>

namespace tolmira {

ExchangeFile::ExchangeFile(ProfileStore& store, std::string moduleDir)
    : store_(store), moduleDir_(std::move(moduleDir)) {}

std::string ExchangeFile::ExchangePath() const {
    return moduleDir_ + "\\" + kExchangeFileName;
}

std::string ExchangeFile::LanguagePath() {
    return moduleDir_ + "\\Language\\" +
           store_.PathFromText(ReadIniString(ini::kGeneral, ini::kLanguage, kDefaultLanguageFile));
}

int32_t ExchangeFile::ReadIniInt(const std::string& section, const std::string& key, int32_t fallback) {
    return store_.ReadInt(ExchangePath(), section, key, fallback);
}

std::string ExchangeFile::ReadIniString(const std::string& section, const std::string& key,
                                        const std::string& fallback) {
    return store_.ReadString(ExchangePath(), section, key, fallback);
}

void ExchangeFile::WriteIni(const std::string& section, const std::string& key, const std::string& value) {
    if (store_.WriteString(ExchangePath(), section, key, value) || writeFailed_) return;
    writeFailed_ = true;
    if (onFirstWriteFailure_) onFirstWriteFailure_();
}

std::string ExchangeFile::ReadLanguageText(const std::string& section, const std::string& key,
                                           const std::string& fallback) {
    return store_.ReadString(LanguagePath(), section, key, fallback);
}

}  // namespace tolmira
