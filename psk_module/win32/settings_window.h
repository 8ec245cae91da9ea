// The settings dialog "PSK31 - Tolmira Setup": opened by the panel's Setup button and by the
// host, any number at once, not modal. For now an empty window that the orderly end closes.
#pragma once

#include <windows.h>

namespace tolmira::psk {

void OpenSettingsDialog();
// Runs the dialog's close handling and destroys it.
void CloseSettingsDialog(HWND dialog);

}  // namespace tolmira::psk
