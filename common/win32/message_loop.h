// The window thread's message loop, shared by both modules.
#pragma once

#include <windows.h>

#include <functional>

namespace tolmira {

// Runs until the program's own end has posted its WM_QUIT; returns that message's wParam.
// A WM_QUIT addressed to one of the windows goes to that window like any other message. One
// posted to the thread from outside while `ended` still says no runs `endInOrder` instead of
// leaving the loop, so no way out skips the orderly end; the loop then goes on until that end
// has closed the windows and posted its own WM_QUIT. `handledFirst`, when given, sees every
// other message first and says whether it has handled it (dialog keyboard use, for one).
int RunMessageLoop(const std::function<bool()>& ended, const std::function<void()>& endInOrder,
                   const std::function<bool(MSG&)>& handledFirst = {});

}  // namespace tolmira
