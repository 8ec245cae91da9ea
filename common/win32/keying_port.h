// A COM port opened for its RTS and DTR lines alone, as a transmitter's keying line (PTT). The
// driver's own handshaking is turned off and both lines are dropped at once, since opening a port
// may raise them; from then on only the program moves them.
#pragma once

#include <windows.h>

#include "common/port_lines.h"

namespace tolmira {

// Port 1 to 255, through the device namespace so that COM10 and above open as well.
// INVALID_HANDLE_VALUE when it cannot be opened.
HANDLE OpenKeyingPort(int port);

// Raises (keyed) or drops the chosen lines; nothing for INVALID_HANDLE_VALUE.
void SetPortLines(HANDLE port, PortLines lines, bool keyed);

}  // namespace tolmira
