// The one end path of Mirevan. Every end, whoever begins it (the host, the watchdog, Ende, a
// close from outside, the session's end, a quit posted to the thread, a failed start), runs
// EndMirevan; the process then returns from WinMain with FinishRun's exit code.
#pragma once

#include <windows.h>

#include "rtty_module/end_plan.h"
#include "rtty_module/win32/mirevan_app.h"

namespace tolmira::mirevan {

// In this order: the exit command to the RTTY program, "SOUNDCARD" = "0", the command window
// and then the main window (with Dummy1 and the timers) destroyed, the message loop told to
// end; end_plan.h says which steps each end takes. A request while an end is under way is
// ignored, so handlers that run during the end itself start nothing.
void EndMirevan(MirevanApp& app, EndBegun begun);

// Every window's answer to the end of the session (session_end.h): when it ends, EndMirevan
// runs before the window answers. True when the message was one of the two.
bool AnswerSessionEnd(MirevanApp& app, UINT message, WPARAM wParam, LRESULT& answer);

// Once the windows are gone: the started program gets its grace to obey the exit command, a
// write failure not told yet is told. Gives the process's exit code.
int FinishRun(MirevanApp& app);

}  // namespace tolmira::mirevan
