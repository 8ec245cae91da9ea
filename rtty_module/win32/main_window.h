// frmMain: Mirevan's hidden main window with Dummy1, the push button Ende and the two
// watchdog timers, and the replaced window procedure of Dummy1 that takes mmtty's notifications.
#pragma once

#include <windows.h>

#include "rtty_module/win32/mirevan_app.h"

namespace tolmira::mirevan {

// Creates the hidden window with its children and starts both timers. False if the platform
// refuses to create it.
bool CreateMainWindow(MirevanApp& app, HINSTANCE instance);
// From here on only MmttyWindowProc sees Dummy1's messages.
void InstallMmttyWindowProc(MirevanApp& app);

}  // namespace tolmira::mirevan
