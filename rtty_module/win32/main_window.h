// frmMain: Mirevan's hidden main window with Dummy1, the push button Ende and the two
// watchdog timers, and the replaced window procedure of Dummy1 that takes mmtty's notifications.
#pragma once

#include <windows.h>

#include "mirevan_app.h"

namespace tolmira::mirevan {

// Creates the hidden window with its children and starts both timers. False if the platform
// refuses to create it.
bool CreateMainWindow(MirevanApp& app, HINSTANCE instance);
// From here on only MmttyWindowProc sees Dummy1's messages.
void InstallMmttyWindowProc(MirevanApp& app);
// Closes the main window, running its close handler: exit command to mmtty, "SOUNDCARD" = "0",
// the command window closed too. Nothing happens if it is already closed.
void CloseMainWindow(MirevanApp& app);
// Every window's answer to the end of the session (session_end.h): when it ends, the main
// window's close handling runs. True when the message was one of the two.
bool AnswerSessionEnd(MirevanApp& app, UINT message, WPARAM wParam, LRESULT& answer);
// Destroys both windows without their close handlers, for a start-up that could not launch mmtty.
void DiscardWindows(MirevanApp& app);

}  // namespace tolmira::mirevan
