#include "com_key_line.h"

#include <string>

namespace tolmira::pskcore {

void ComKeyLine::Configure(int32_t port, int32_t mode) {
    Release();
    std::lock_guard guard(lock_);
    lines_ = KeyLinesForMode(mode);
    if ((!lines_.rts && !lines_.dtr) || port < 1 || port > 255) return;
    // The device namespace form reaches COM10 and above as well.
    const std::string name = "\\\\.\\COM" + std::to_string(port);
    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (GetCommState(handle, &dcb)) {
        dcb.fDtrControl = DTR_CONTROL_DISABLE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        SetCommState(handle, &dcb);
    }
    SetLines(handle, false);
    port_.store(handle);
}

void ComKeyLine::Key(bool keyed) {
    std::lock_guard guard(lock_);
    SetLines(port_.load(), keyed);
}

void ComKeyLine::Release() {
    std::lock_guard guard(lock_);
    ReleaseAtExit();
}

void ComKeyLine::ReleaseAtExit() {
    HANDLE handle = port_.exchange(INVALID_HANDLE_VALUE);
    if (handle == INVALID_HANDLE_VALUE) return;
    SetLines(handle, false);
    CloseHandle(handle);
}

void ComKeyLine::SetLines(HANDLE port, bool keyed) const {
    if (port == INVALID_HANDLE_VALUE) return;
    if (lines_.rts) EscapeCommFunction(port, keyed ? SETRTS : CLRRTS);
    if (lines_.dtr) EscapeCommFunction(port, keyed ? SETDTR : CLRDTR);
}

}  // namespace tolmira::pskcore
