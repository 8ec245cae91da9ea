// The settings dialog "PSK31 - Tolmira Setup": opened by the panel's Setup button and by the
// host, any number at once, not modal. Its opening sequence and its controls' actions are
// SetupDialogLogic's; this window shows the controls and passes the user's changes on.
#pragma once

#include <windows.h>

#include <vector>

namespace tolmira::psk {

struct Faralon;

// Creates a dialog hidden, runs its opening sequence and shows it; returns at once. The dialog
// keeps `module` from its creation on.
void OpenSettingsDialog(Faralon& module);
// Keyboard use in the dialogs, as in any dialog box: Tab and Shift+Tab from group to group,
// Alt and a caption's underlined letter into that group, the arrow keys within an option group.
// The message loop hands every message here first; true: it was such a key and has been handled.
bool IsSettingsDialogMessage(const std::vector<HWND>& dialogs, MSG& message);
// Runs the dialog's close handling (the panel topmost again) and destroys it.
void CloseSettingsDialog(HWND dialog);

}  // namespace tolmira::psk
