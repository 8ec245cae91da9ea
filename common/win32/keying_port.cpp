#include "common/win32/keying_port.h"

#include <string>

namespace tolmira {

HANDLE OpenKeyingPort(int port) {
    if (port < 1 || port > 255) return INVALID_HANDLE_VALUE;
    const std::string name = "\\\\.\\COM" + std::to_string(port);
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return handle;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (GetCommState(handle, &dcb)) {
        dcb.fDtrControl = DTR_CONTROL_DISABLE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        SetCommState(handle, &dcb);
    }
    SetPortLines(handle, {true, true}, false);
    return handle;
}

void SetPortLines(HANDLE port, PortLines lines, bool keyed) {
    if (port == INVALID_HANDLE_VALUE) return;
    if (lines.rts) EscapeCommFunction(port, keyed ? SETRTS : CLRRTS);
    if (lines.dtr) EscapeCommFunction(port, keyed ? SETDTR : CLRDTR);
}

}  // namespace tolmira
