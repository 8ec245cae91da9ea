// ProfileStore over the platform's wide-character profile routines: paths are UTF-8 here and
// may have any name and length (wide_text.h).
#pragma once

#include <string>

#include "common/profile_store.h"

namespace tolmira {

class Win32ProfileStore final : public ProfileStore {
public:
    int32_t ReadInt(const std::string& path, const std::string& section, const std::string& key,
                    int32_t fallback) override;
    std::string ReadString(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& fallback) override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;
    std::string PathFromText(const std::string& text) override;
};

// Directory of the running executable (UTF-8), without a trailing backslash. A program that
// cannot learn it says so and ends.
std::string ModuleDirectory();

}  // namespace tolmira
