// ProfileStore over the platform's profile routines (GetPrivateProfileIntA and friends).
#pragma once

#include <string>

#include "../profile_store.h"

namespace tolmira {

class Win32ProfileStore final : public ProfileStore {
public:
    int32_t ReadInt(const std::string& path, const std::string& section, const std::string& key,
                    int32_t fallback) override;
    std::string ReadString(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& fallback) override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;
};

// Directory of the running executable, without a trailing backslash.
std::string ModuleDirectory();

}  // namespace tolmira
