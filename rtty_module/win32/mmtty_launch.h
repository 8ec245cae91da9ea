// Starting the RTTY program, and telling the user when that is impossible.
#pragma once

#include <windows.h>

#include <string>

namespace tolmira::mirevan {

// Starts the command line minimized, without keeping or waiting for the process. The program
// is looked up by the platform's search for a command without a path: Mirevan's own folder,
// then the system folders and PATH, but never the current directory. False (and the
// platform's error code) when nothing could be started.
bool LaunchMmtty(const std::string& commandLine, DWORD& error);

// Says what failed and what to do in a message box that closes itself after kReportMs, so
// a host that runs Mirevan unattended is never held up by it.
void ReportLaunchFailure(const std::string& commandLine, DWORD error);

inline constexpr UINT kReportMs = 30000;

}  // namespace tolmira::mirevan
