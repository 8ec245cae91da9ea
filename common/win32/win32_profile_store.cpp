#include "win32_profile_store.h"

#include <windows.h>

namespace tolmira {

int32_t Win32ProfileStore::ReadInt(const std::string& path, const std::string& section,
                                   const std::string& key, int32_t fallback) {
    return static_cast<int32_t>(
        GetPrivateProfileIntA(section.c_str(), key.c_str(), fallback, path.c_str()));
}

std::string Win32ProfileStore::ReadString(const std::string& path, const std::string& section,
                                          const std::string& key, const std::string& fallback) {
    char buffer[kReadBufferSize] = {};
    DWORD copied = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer,
                                            sizeof buffer, path.c_str());
    return std::string(buffer, copied > kMaxTextLength ? kMaxTextLength : copied);
}

bool Win32ProfileStore::WriteString(const std::string& path, const std::string& section,
                                    const std::string& key, const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

std::string ModuleDirectory() {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string full(path, length);
    size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : full.substr(0, slash);
}

}  // namespace tolmira
