#include "com_key_line.h"

namespace tolmira::pskcore {

void ComKeyLine::Configure(int32_t port, int32_t mode) {
    Release();
    std::lock_guard guard(lock_);
    lines_ = KeyLinesForMode(mode);
    if (!lines_.rts && !lines_.dtr) return;
    port_.store(OpenKeyingPort(port));
}

void ComKeyLine::Key(bool keyed) {
    std::lock_guard guard(lock_);
    SetPortLines(port_.load(), lines_, keyed);
}

void ComKeyLine::Release() {
    std::lock_guard guard(lock_);
    ReleaseAtExit();
}

void ComKeyLine::ReleaseAtExit() {
    HANDLE handle = port_.exchange(INVALID_HANDLE_VALUE);
    if (handle == INVALID_HANDLE_VALUE) return;
    SetPortLines(handle, lines_, false);
    CloseHandle(handle);
}

}  // namespace tolmira::pskcore
