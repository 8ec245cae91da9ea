#include "engines/keying/key_line.h"

#include "common/pskcore_protocol.h"

namespace tolmira {

PortLines pskcore::KeyLinesForMode(int32_t mode) {
    switch (mode) {
        case kPttRts: return {true, false};
        case kPttDtr: return {false, true};
        case kPttRtsDtr: return {true, true};
        default: return {};
    }
}

void PortKeyLine::Configure(int32_t port, PortLines lines) {
    std::lock_guard guard(lock_);
    const bool keys = lines.rts || lines.dtr;
    const intptr_t open = handle_.load();
    if (keys && open != PortAccess::kNone && port == port_) {
        // The same port: lines no longer chosen go down, the chosen ones follow the keying.
        access_.SetLines(open, {lines_.rts && !lines.rts, lines_.dtr && !lines.dtr}, false);
        access_.SetLines(open, lines, keyed_);
        lines_ = lines;
        return;
    }
    // Another port: the old one is let go first, since a port is opened by one user at a time.
    const intptr_t old = handle_.exchange(PortAccess::kNone);
    if (old != PortAccess::kNone) {
        access_.SetLines(old, lines_, false);
        access_.Close(old);
    }
    port_ = port;
    lines_ = lines;
    if (!keys) return;
    const intptr_t fresh = access_.Open(port);
    if (fresh == PortAccess::kNone) return;
    if (keyed_) access_.SetLines(fresh, lines, true);
    handle_.store(fresh);
}

void PortKeyLine::Key(bool keyed) {
    std::lock_guard guard(lock_);
    keyed_ = keyed;
    const intptr_t handle = handle_.load();
    if (handle != PortAccess::kNone) access_.SetLines(handle, lines_, keyed);
}

void PortKeyLine::Release() {
    std::lock_guard guard(lock_);
    keyed_ = false;
    ReleaseAtExit();
}

void PortKeyLine::ReleaseAtExit() {
    const intptr_t handle = handle_.exchange(PortAccess::kNone);
    if (handle == PortAccess::kNone) return;
    access_.SetLines(handle, lines_, false);
    access_.Close(handle);
}

}  // namespace tolmira
