#include "common/win32/wide_text.h"

#include <windows.h>

namespace tolmira {

namespace {

std::wstring Widen(UINT codePage, const std::string& text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(UINT codePage, const std::wstring& text) {
    if (text.empty()) return {};
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

}  // namespace

std::wstring WideFromUtf8(const std::string& text) { return Widen(CP_UTF8, text); }
std::string Utf8FromWide(const std::wstring& text) { return Narrow(CP_UTF8, text); }
std::wstring WideFromAnsi(const std::string& text) { return Widen(CP_ACP, text); }
std::string AnsiFromWide(const std::wstring& text) { return Narrow(CP_ACP, text); }

std::wstring WidePath(const std::string& utf8Path) {
    std::wstring path = WideFromUtf8(utf8Path);
    const size_t slash = path.find_last_of(L'\\');
    if (path.size() < MAX_PATH || slash == std::wstring::npos) return path;
    // The profile routines take no path of 260 characters or more, not even in the "\\?\" form:
    // the folder's short (8.3) form brings it back under the limit; the file itself may not exist yet.
    const std::wstring folder = L"\\\\?\\" + path.substr(0, slash);
    std::wstring shortFolder(folder.size() + 1, L'\0');
    const DWORD length = GetShortPathNameW(folder.c_str(), shortFolder.data(), static_cast<DWORD>(shortFolder.size()));
    if (length == 0 || length >= shortFolder.size()) return path;
    shortFolder.resize(length);
    if (shortFolder.rfind(L"\\\\?\\", 0) == 0) shortFolder.erase(0, 4);
    return shortFolder + path.substr(slash);
}

}  // namespace tolmira
