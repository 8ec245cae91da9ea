// The pointer resting on one of Faralon's controls costs nothing while it rests.
//
// A button of the common controls (version 6), at the pointer's first move over it, asks to hear
// of a hover after 1 ms and of the pointer leaving. Wine watches both with one timer at the
// hover's interval and keeps that interval once the hover has come, so for as long as the pointer
// rested on the control the thread woke about a thousand times a second to hit-test it: 2 to 3 %
// of a core for a panel doing nothing, whenever the pointer happened to be over its Waterfall box.
#pragma once

#include <windows.h>

namespace tolmira::psk {

// For a WM_MOUSEHOVER about to be dispatched: the control's hover has come, and the pointer's
// leaving is from now on watched at the system's hover interval (400 ms unless the user changed
// it); the control still hears of it. Windows watches a leave without a timer, so there nothing
// changes. Every other message: nothing.
void WatchLeaveAtHoverInterval(const MSG& message);

}  // namespace tolmira::psk
