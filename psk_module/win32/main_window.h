// The panel frmMain: a borderless popup with the display, the frequency labels, the level bar,
// the slider, the buttons and the status bar. Creating it runs its load step, which installs
// the engine's and the host's message channels.
#pragma once

#include <string>

namespace tolmira::psk {

// Creates the panel with every control at its designed place and runs the load step.
void CreateMainWindow();

// The panel's close handling: the module's orderly end runs first, then the panel closes. A
// request while a close is already under way is ignored.
void CloseMainWindow();

void AppendToTitle(const char* suffix);
void SetControlText(int controlId, const std::string& text);
std::string ControlText(int controlId);

}  // namespace tolmira::psk
