// The settings dialog "PSK31 - Tolmira Setup": opened by the panel's Setup button and by the
// host, any number at once, not modal. For now an empty window: opening it places the panel not
// topmost, closing it (by the user or by the orderly end) places the panel topmost again.
#pragma once

#include <windows.h>

namespace tolmira::psk {

void OpenSettingsDialog();
// Runs the dialog's close handling and destroys it.
void CloseSettingsDialog(HWND dialog);

}  // namespace tolmira::psk
