#include "psk_module/win32/hover_tracking.h"

namespace tolmira::psk {

void WatchLeaveAtHoverInterval(const MSG& message) {
    if (message.message != WM_MOUSEHOVER && message.message != WM_NCMOUSEHOVER) return;
    TRACKMOUSEEVENT tracked{};
    tracked.cbSize = sizeof tracked;
    tracked.dwFlags = TME_QUERY;
    if (!TrackMouseEvent(&tracked) || tracked.hwndTrack != message.hwnd || !(tracked.dwFlags & TME_LEAVE)) return;
    UINT hoverIntervalMs = HOVER_DEFAULT;
    SystemParametersInfoA(SPI_GETMOUSEHOVERTIME, 0, &hoverIntervalMs, 0);
    if (tracked.dwHoverTime >= hoverIntervalMs) return;
    // Asked anew for the same window while the pointer is over it: no leave is reported for the
    // change, only the interval of the watch is new.
    TRACKMOUSEEVENT leave{};
    leave.cbSize = sizeof leave;
    leave.dwFlags = TME_LEAVE | (tracked.dwFlags & TME_NONCLIENT);
    leave.hwndTrack = message.hwnd;
    leave.dwHoverTime = HOVER_DEFAULT;
    TrackMouseEvent(&leave);
}

}  // namespace tolmira::psk
