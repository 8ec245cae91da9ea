// Paths go through the platform's wide-character routines, so a folder may have any name and
// any length. Inside the programs a path is UTF-8 text; the exchange file's sections, keys and
// values stay texts in the system's ANSI code page, as the host and the peers write them.
#pragma once

#include <string>

namespace tolmira {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
std::wstring WideFromAnsi(const std::string& text);
std::string AnsiFromWide(const std::wstring& text);

// A UTF-8 path as the wide routines take it: paths of MAX_PATH characters or more get the
// "\\?\" form, which lifts the platform's limit of 260.
std::wstring WidePath(const std::string& utf8Path);

}  // namespace tolmira
