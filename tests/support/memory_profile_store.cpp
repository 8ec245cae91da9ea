#include "tests/support/memory_profile_store.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tolmira::testing {

namespace {

// Spaces and tabs are trimmed from both ends, then one enclosing pair of double quotes is removed:
// ' "ab" ' gives ab, a lone '"' stays as it is, and blanks inside the quotes are kept.
std::string Unwrap(const std::string& raw) {
    size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = raw.find_last_not_of(" \t");
    std::string value = raw.substr(first, last - first + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

// Because of this ordering, "Call" and "CALL" reach the same entry.
bool MemoryProfileStore::NoCase::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

const std::string* MemoryProfileStore::Find(const std::string& path, const std::string& section,
                                            const std::string& key) const {
    auto file = files_.find(path);
    // A missing file, section or key each gives null.
    if (file == files_.end()) return nullptr;
    auto sec = file->second.find(section);
    if (sec == file->second.end()) return nullptr;
    auto entry = sec->second.find(key);
    return entry == sec->second.end() ? nullptr : &entry->second;
}

int32_t MemoryProfileStore::ReadInt(const std::string& path, const std::string& section,
                                    const std::string& key, int32_t fallback) {
    const std::string* raw = Find(path, section, key);
    if (!raw) return fallback;
    std::string value = Unwrap(*raw);
    // A blank value falls back, but text that strtol cannot read does not: "abc" gives 0 and
    // "12ab" gives 12.
    if (value.empty()) return fallback;
    return static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
}

std::string MemoryProfileStore::ReadString(const std::string& path, const std::string& section,
                                           const std::string& key, const std::string& fallback) {
    const std::string* raw = Find(path, section, key);
    // A present but blank value gives "", not the fallback; a missing one gives the fallback
    // unchanged, and both are cut to kMaxTextLength.
    std::string value = raw ? Unwrap(*raw) : fallback;
    return value.substr(0, kMaxTextLength);
}

bool MemoryProfileStore::WriteString(const std::string& path, const std::string& section,
                                     const std::string& key, const std::string& value) {
    // A refused write neither stores the value nor logs it.
    if (refuseWrites_) return false;
    files_[path][section][key] = value;
    writes_.push_back({path, section, key, value});
    return true;
}

void MemoryProfileStore::Put(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& raw) {
    files_[path][section][key] = raw;
}

bool MemoryProfileStore::Has(const std::string& path, const std::string& section, const std::string& key) const {
    return Find(path, section, key) != nullptr;
}

}  // namespace tolmira::testing
