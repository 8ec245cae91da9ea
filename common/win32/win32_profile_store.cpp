#include "common/win32/win32_profile_store.h"

#include <windows.h>

#include "common/win32/self_closing_box.h"
#include "common/win32/wide_text.h"

namespace tolmira {

namespace {

// The platform keeps the last files read in memory and, once a file is a few seconds old, takes its
// copy for as long as the file's time stamp is unchanged. A rewrite by another program within the
// same tick of the file system's clock as our last read leaves the stamp as it was: its values
// would never be seen, and our next write would put the old ones back over them (the host's
// "SOUNDCARD" = "0" among them, so Mirevan ran on). Every call therefore drops that copy first and
// reads the file itself. Returns the path as the wide routines take it.
std::wstring WithoutCachedCopy(const std::string& path) {
    std::wstring file = WidePath(path);
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, file.c_str());
    return file;
}

}  // namespace

int32_t Win32ProfileStore::ReadInt(const std::string& path, const std::string& section,
                                   const std::string& key, int32_t fallback) {
    const std::wstring file = WithoutCachedCopy(path);
    return static_cast<int32_t>(
        GetPrivateProfileIntW(WideFromAnsi(section).c_str(), WideFromAnsi(key).c_str(), fallback, file.c_str()));
}

// The wide routine reads the file's ANSI text through the same code page that turns it back
// here, so a value comes out byte for byte as the host wrote it.
std::string Win32ProfileStore::ReadString(const std::string& path, const std::string& section,
                                          const std::string& key, const std::string& fallback) {
    wchar_t buffer[kReadBufferSize] = {};
    const std::wstring file = WithoutCachedCopy(path);
    DWORD copied = GetPrivateProfileStringW(WideFromAnsi(section).c_str(), WideFromAnsi(key).c_str(),
                                            WideFromAnsi(fallback).c_str(), buffer, kReadBufferSize, file.c_str());
    return AnsiFromWide(std::wstring(buffer, copied > kMaxTextLength ? kMaxTextLength : copied));
}

bool Win32ProfileStore::WriteString(const std::string& path, const std::string& section,
                                    const std::string& key, const std::string& value) {
    const std::wstring file = WithoutCachedCopy(path);
    return WritePrivateProfileStringW(WideFromAnsi(section).c_str(), WideFromAnsi(key).c_str(),
                                      WideFromAnsi(value).c_str(), file.c_str()) != FALSE;
}

std::string Win32ProfileStore::PathFromText(const std::string& text) {
    return Utf8FromWide(WideFromAnsi(text));
}

std::string ModuleDirectory() {
    // Grown until the whole path fits: a folder may be deeper than the platform's old 260.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) break;
        if (length < path.size()) {
            path.resize(length);
            const size_t slash = path.find_last_of(L"\\/");
            if (slash != std::wstring::npos) return Utf8FromWide(path.substr(0, slash));
            break;
        }
        path.resize(path.size() * 2);
    }
    // Never another folder in its place: the exchange file there would be some other one.
    ShowSelfClosingBox("The program cannot find its own folder (" + SystemErrorText(GetLastError()) +
                           ") and ends now.",
                       "Tolmira");
    ExitProcess(1);
}

}  // namespace tolmira
