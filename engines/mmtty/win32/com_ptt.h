// Push-to-talk through a COM port's RTS and/or DTR line (a keying port). The port is opened at
// start; keying raises the chosen lines, releasing drops both. If the program crashes the unhandled-exception filter drops them too, so
// the transmitter is never left keyed.
#pragma once

#include <windows.h>

#include <string>

#include "keying_port.h"
#include "program_settings.h"

namespace tolmira::mmtty {

class ComPtt {
public:
    ComPtt() = default;
    ~ComPtt();
    ComPtt(const ComPtt&) = delete;
    ComPtt& operator=(const ComPtt&) = delete;

    // Port 0: no PTT line (VOX or none). False when the port cannot be opened.
    bool Open(int port, PttLines lines);
    void Key();
    void Release();
    bool Keyed() const { return keyed_; }
    // For the status line: "COM3 RTS", "no port", "COM3 cannot be opened".
    const std::string& Description() const { return description_; }

private:
    void Close();

    HANDLE port_ = INVALID_HANDLE_VALUE;
    PttLines lines_ = PttLines::Both;
    bool keyed_ = false;
    std::string description_ = "no port";
};

}  // namespace tolmira::mmtty
