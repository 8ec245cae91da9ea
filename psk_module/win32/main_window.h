// The panel frmMain: a borderless popup with the display, the frequency labels, the level bar,
// the slider, the buttons and the status bar. Creating it runs its load step, which installs
// the engine's and the host's message channels.
#pragma once

#include "psk_module/main_placement.h"
#include "psk_module/win32/faralon_module.h"

namespace tolmira::psk {

// Creates the panel with every control at its designed place and runs the load step. False,
// after telling the user which window could not be made, when the panel, its message window or
// the command window could not be created. The panel keeps `module` from its creation on; its
// controls reach it through the panel.
bool CreateMainWindow(Faralon& module);
// The state of the panel a control sits on (Scope, Dummy1); null once the panel has let it go.
Faralon* ModuleOfControl(HWND control);

// Visibility, z-order, place and size: shown topmost or not at the place the host stored, or
// hidden where it is; Placement::None does nothing.
void PlaceMainWindow(Faralon& module, Placement placement);
// "STATUSBAR" 1 shows the status bar 16 pixels high, 0 hides it with height 0, else no change.
void ApplyStatusBarSetting(Faralon& module);
// The proportional layout of every control but the status bar and Dummy1 in the current size.
void ArrangeMainWindow(const Panel& panel);

void AppendToTitle(const Panel& panel, const char* suffix);

}  // namespace tolmira::psk
