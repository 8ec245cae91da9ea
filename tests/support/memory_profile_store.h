// In-memory ProfileStore for native unit tests: files, sections and keys in maps, read by the
// same rules the platform's profile routines follow. Every write is also logged in order, so a
// test can check the exact sequence of writes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/profile_store.h"

namespace tolmira::testing {

struct ProfileWrite {
    std::string path, section, key, value;
    bool operator==(const ProfileWrite&) const = default;
};

class MemoryProfileStore final : public ProfileStore {
public:
    int32_t ReadInt(const std::string& path, const std::string& section, const std::string& key,
                    int32_t fallback) override;
    std::string ReadString(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& fallback) override;
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override;
    // While refused, every write fails and changes nothing, as with a read-only file.
    void RefuseWrites(bool refuse) { refuseWrites_ = refuse; }

    // Puts a raw value as a hand-edited file would hold it (blanks and quotes kept).
    void Put(const std::string& path, const std::string& section, const std::string& key,
             const std::string& raw);
    bool Has(const std::string& path, const std::string& section, const std::string& key) const;

    const std::vector<ProfileWrite>& Writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }

private:
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Section = std::map<std::string, std::string, NoCase>;
    using File = std::map<std::string, Section, NoCase>;
    const std::string* Find(const std::string& path, const std::string& section, const std::string& key) const;

    std::map<std::string, File, NoCase> files_;
    std::vector<ProfileWrite> writes_;
    bool refuseWrites_ = false;
};

}  // namespace tolmira::testing
