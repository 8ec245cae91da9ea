// Everything the open RTTY program keeps for its run, in one place; its window finds it through
// its user data. Only the registered message number is needed before the window exists.
#pragma once

#include <windows.h>

#include <string>

#include "com_ptt.h"
#include "program_settings.h"
#include "report_tracker.h"
#include "start_line.h"

namespace tolmira::mmtty {

struct Program {
    HINSTANCE instance = nullptr;
    std::string folder;         // the program's own, without a trailing backslash
    UINT message = 0;           // registered "MMTTY"
    HWND host = nullptr;        // notified window: -h, then the greeting's
    StartMode mode;
    ProgramSettings settings;   // as read, then as the host and the person change them
    std::string problem;        // shown in the status line until something better is known

    HWND window = nullptr;
    HWND status = nullptr;
    HWND tuning = nullptr;
    HWND text = nullptr;

    ReportTracker reports;
    ComPtt ptt;
    bool ending = false;
};

// Creates the window of class "TMmttyWd" and shows it as the starter asked (minimised when
// Mirevan starts it). Null when it cannot be made.
HWND CreateProgramWindow(Program& program, int show);

// The notification under the registered message to the host window, if there is one.
void Notify(const Program& program, uint32_t code, int32_t value);

}  // namespace tolmira::mmtty
