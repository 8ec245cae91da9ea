// FFTDaten: the display Scope of the panel. Each receive-frequency notification draws one frame
// straight onto the screen: a spectrum trace, or one more waterfall line that scrolls the picture
// down a pixel through Scope1's off-screen image. Scope keeps no picture of its own: whatever is
// covered and uncovered again comes back in the background colour. A mouse button pressed over
// Scope tunes the receiver while the engine reports "RX Mode".
#pragma once

#include <windows.h>

#include "gdi_objects.h"
#include "scope_coordinates.h"

namespace tolmira::psk {

struct ScopeDisplay {
    // The coordinate system the last frame set on Scope; pixels until the first frame.
    ScopeCoordinates coordinates = ScopeCoordinates::Pixels();
    // Scope1 is never shown, so its persistent image is a memory bitmap of its client size.
    OffscreenImage scope1Image;
};

// Scope's window procedure: mouse buttons tune, everything else is the default (a repaint
// clears to the background colour).
LRESULT CALLBACK ScopeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void DrawSpectrum();
void DrawWaterfallLine();
// Scope cleared to its background colour; the coordinates of the last frame stay.
void ClearScope();

}  // namespace tolmira::psk
