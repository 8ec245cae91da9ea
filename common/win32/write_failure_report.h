// The words for an exchange file that cannot be written: what the host no longer learns and
// what the user can do about it. Each module shows them once per run, in a box that closes
// itself (self_closing_box.h).
#pragma once

#include <windows.h>

#include <string>

namespace tolmira {

// program: "Faralon" or "Mirevan"; lost: what the host no longer learns, in a few words.
std::string WriteFailureText(const std::string& program, const std::string& path, DWORD error,
                             const std::string& lost);

}  // namespace tolmira
