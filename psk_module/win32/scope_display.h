// FFTDaten: the display Scope of the panel. Each receive-frequency notification draws one frame
// straight onto the screen: a spectrum trace, or one more waterfall line that scrolls the picture
// down a pixel (as far as Scope1's size reaches). Scope keeps no picture of its own: whatever is
// covered and uncovered again comes back in the background colour. A mouse button pressed over
// Scope tunes the receiver while the engine reports "RX Mode".
//
// A frame is cheap: the pens are made once, the trace is one polyline, and a waterfall line is
// the screen's own pixels moved down in one copy and one row written in memory and copied up.
#pragma once

#include <windows.h>

#include <vector>

#include "common/win32/gdi_objects.h"
#include "psk_module/scope_coordinates.h"

namespace tolmira::psk {

struct Faralon;

inline constexpr COLORREF kMarkerColour = RGB(255, 0, 0);
inline constexpr COLORREF kTraceColour = RGB(0, 0, 255);

struct ScopeDisplay {
    // The coordinate system the last frame set on Scope; pixels until the first frame.
    ScopeCoordinates coordinates = ScopeCoordinates::Pixels();
    SolidPen markerPen{kMarkerColour};
    SolidPen tracePen{kTraceColour};
    // The trace's points, kept so that a frame does not allocate them anew.
    std::vector<POINT> tracePoints;
    // The waterfall's newest row, Scope's width, written pixel by pixel in memory.
    PixelImage newLine;
};

// Scope's window procedure: mouse buttons tune, everything else is the default (a repaint
// clears to the background colour).
LRESULT CALLBACK ScopeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void DrawSpectrum(Faralon& module);
void DrawWaterfallLine(Faralon& module);
// Scope cleared to its background colour; the coordinates of the last frame stay.
void ClearScope(const Faralon& module);

}  // namespace tolmira::psk
