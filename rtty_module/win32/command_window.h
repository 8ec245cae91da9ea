// "DummyForm": the hidden command window the host posts to, with HostWindowProc.
#pragma once

#include <windows.h>

#include "rtty_module/win32/mirevan_app.h"

namespace tolmira::mirevan {

// Creates the hidden window and replaces its window procedure with HostWindowProc.
bool CreateCommandWindow(MirevanApp& app, HINSTANCE instance);

}  // namespace tolmira::mirevan
