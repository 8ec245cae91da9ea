// How the modules tell the user of a fault that needs them: a message box that closes itself
// after a while, so a host that runs a module unattended is never held up by it.
#pragma once

#include <windows.h>

#include <string>

namespace tolmira {

inline constexpr UINT kSelfClosingBoxMs = 30000;

// Text and title are UTF-8, so a path of any name shows as it is. Shows the box on the calling thread and returns when the user or the time has closed it.
// The thread's messages keep flowing meanwhile, as under every modal box.
void ShowSelfClosingBox(const std::string& text, const std::string& title);

// The platform's words for an error code, UTF-8 ("error N" where it has none).
std::string SystemErrorText(DWORD error);

}  // namespace tolmira
