// The settings dialog "PSK31 - Tolmira Setup": opened by the panel's Setup button and by the
// host, any number at once, not modal. Its opening sequence and its controls' actions are
// SetupDialogLogic's; this window shows the controls and passes the user's changes on.
#pragma once

#include <windows.h>

namespace tolmira::psk {

// Creates a dialog hidden, runs its opening sequence and shows it; returns at once.
void OpenSettingsDialog();
// Runs the dialog's close handling (the panel topmost again) and destroys it.
void CloseSettingsDialog(HWND dialog);

}  // namespace tolmira::psk
