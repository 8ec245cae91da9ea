// Starting the RTTY program, and telling the user when that is impossible.
#pragma once

#include <windows.h>

#include <string>

#include "common/win32/kernel_handle.h"

namespace tolmira::mirevan {

// Starts the command line minimized, without waiting for the process. The program is looked
// up by the platform's search for a command without a path: Mirevan's own folder, then the
// system folders and PATH, but never the current directory. Gives the process's handle, kept
// only to find its window if it has to be told to exit before it announced itself; false (and
// the platform's error code) when nothing could be started.
bool LaunchMmtty(const std::string& commandLine, KernelHandle& process, DWORD& error);

// Says what failed and what to do, in a box that closes itself.
void ReportLaunchFailure(const std::string& commandLine, DWORD error);

}  // namespace tolmira::mirevan
