// mmtty's push-to-talk on the engines' one keying line (key_line.h over com_port_access.h): the
// port and the RTS and/or DTR line its settings name, opened at start; keying raises the chosen
// lines, releasing drops them. If the program crashes the unhandled-exception filter drops them
// too, so the transmitter is never left keyed.
#pragma once

#include <string>

#include "engines/keying/key_line.h"
#include "engines/keying/win32/com_port_access.h"
#include "engines/mmtty/program_settings.h"

namespace tolmira::mmtty {

struct ComPtt {
    ComPtt() = default;
    ~ComPtt();
    ComPtt(const ComPtt&) = delete;
    ComPtt& operator=(const ComPtt&) = delete;

    ComPortAccess ports;
    PortKeyLine line{ports};
    // For the status line: "COM3 RTS", "no port", "COM3 cannot be opened".
    std::string description = "no port";
};

// Port 0: no PTT line (VOX or none). False when the port cannot be opened.
bool OpenPtt(ComPtt& ptt, int port, PttLines lines);

}  // namespace tolmira::mmtty
