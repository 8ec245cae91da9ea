/*
 * Finds and ends the program Mirevan started, through the process handle the channel holds.
 * StartedProgramWindow searches only while that process still runs, and takes the first top-level
 * window of mmtty's class that the process owns. EndStartedProgram waits up to the grace time and
 * terminates the process only if it is still running then.
 */
#include "rtty_module/win32/win32_mmtty_channel.h"

#include "common/mmtty_protocol.h"
#include "rtty_module/mirevan_ids.h"

namespace tolmira::mirevan {

namespace {

struct ProgramWindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchProgramWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ProgramWindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    // A window of another process, or of another class in the same process, lets the enumeration
    // go on; a match stops it.
    if (owner != search->processId || lstrcmpA(name, mmtty::kWindowClass) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

WindowHandle Win32MmttyChannel::StartedProgramWindow() {
    if (!started_.Valid() || WaitForSingleObject(started_, 0) != WAIT_TIMEOUT) return 0;
    ProgramWindowSearch search{GetProcessId(started_), nullptr};
    EnumWindows(MatchProgramWindow, reinterpret_cast<LPARAM>(&search));
    return reinterpret_cast<WindowHandle>(search.found);
}

void Win32MmttyChannel::EndStartedProgram(DWORD graceMs) {
    if (started_.Valid() && WaitForSingleObject(started_, graceMs) == WAIT_TIMEOUT) TerminateProcess(started_, kMmttyEndedExitCode);
}

}  // namespace tolmira::mirevan
