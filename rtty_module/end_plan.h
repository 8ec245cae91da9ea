// What each way of ending Mirevan does, for the one end path that runs it (win32/mirevan_end.h).
// Every end tells the RTTY program to exit, leaves "SOUNDCARD" = "0", closes both windows and
// leaves the message loop, in that order; only the number of exit commands differs, since the
// host has always seen two after Ende and after the "SOUNDCARD" watchdog. A start that fails
// has written nothing and started no program, so it only closes the windows.
#pragma once

namespace tolmira::mirevan {

enum class EndBegun {
    ByHost,               // a host message with wParam 2
    ByWindowClose,        // the main window closed from outside
    BySessionEnd,         // the Windows session ends
    ByThreadQuit,         // WM_QUIT posted to the thread from outside
    ByEnde,               // the button Ende
    BySoundcardWatchdog,  // Timer1 read "SOUNDCARD" = 0
    ByStartFailure,       // a window could not be made, or the RTTY program not started
};

struct EndPlan {
    int exitCommands = 1;            // posts of the exit command to the RTTY program
    bool writesSoundcardOff = true;  // "SOUNDCARD" = "0"
    bool leavesMessageLoop = true;   // false only before the loop runs
    bool operator==(const EndPlan&) const = default;
};

EndPlan PlanFor(EndBegun begun);

// The process's exit code: the failed start's, else non-zero when a write of the exchange file
// failed during the run.
inline constexpr int kExitStartFailed = 1;
int ExitCodeFor(EndBegun begun, bool writeFailed);

}  // namespace tolmira::mirevan
