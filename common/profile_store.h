// Access to profile ("INI") files by path. The Windows build reads and writes them with the
// platform's profile routines; native unit tests use an in-memory store that follows the
// same rules (missing -> default, blanks and a pair of quotes stripped, 254-character texts,
// leading-decimal integers).
#pragma once

#include <cstdint>
#include <string>

namespace tolmira {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    virtual int32_t ReadInt(const std::string& path, const std::string& section,
                            const std::string& key, int32_t fallback) = 0;
    // At most kMaxTextLength characters.
    virtual std::string ReadString(const std::string& path, const std::string& section,
                                   const std::string& key, const std::string& fallback) = 0;
    // False when the file could not be written (read-only, locked, disk full).
    virtual bool WriteString(const std::string& path, const std::string& section,
                             const std::string& key, const std::string& value) = 0;

    // A file name read from a profile file, in the form this store takes paths in.
    virtual std::string PathFromText(const std::string& text) { return text; }

    // A text read asks for 255 characters and keeps what was copied: 254 plus the terminator.
    static constexpr size_t kReadBufferSize = 255;
    static constexpr size_t kMaxTextLength = kReadBufferSize - 1;
};

}  // namespace tolmira
