// The transmitter's keying line (PTT), one for both open engines: the interface an engine keys
// through, and the keying through a COM port's lines that the engine's settings may change while
// the transmitter is on the air; for PSKCore.dll also which lines each of fnSetComPort's modes
// keys. The platform's ports come in through PortAccess (com_port_access.h under Windows).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "common/port_lines.h"

namespace tolmira {

namespace pskcore {
// 0 none, 1 RTS, 2 DTR, 3 both (the settings dialog's choices); anything else keys nothing.
PortLines KeyLinesForMode(int32_t mode);
}  // namespace pskcore

class KeyLine {
public:
    virtual ~KeyLine() = default;
    // true: transmitter on; false: off. Called only when the state changes.
    virtual void Key(bool keyed) = 0;
};

// A COM port as the platform opens it, for its keying lines alone.
class PortAccess {
public:
    static constexpr intptr_t kNone = -1;
    virtual ~PortAccess() = default;
    // The open port with both lines down, or kNone when it cannot be opened.
    virtual intptr_t Open(int32_t port) = 0;
    virtual void SetLines(intptr_t handle, PortLines lines, bool raised) = 0;
    virtual void Close(intptr_t handle) = 0;
};

// Keys through the port and lines the engine's settings name. The port stays open from Configure
// until Release, so keying costs one quick call. Naming the same port and lines again changes
// nothing (Faralon's settings dialog does so on every OK, also during a transmission); other lines
// of the same port, or another port, take over the keying at once: a keyed transmitter stays keyed.
class PortKeyLine final : public KeyLine {
public:
    explicit PortKeyLine(PortAccess& access) : access_(access) {}
    ~PortKeyLine() override { Release(); }
    PortKeyLine(const PortKeyLine&) = delete;
    PortKeyLine& operator=(const PortKeyLine&) = delete;

    // No lines key nothing and close the port.
    void Configure(int32_t port, PortLines lines);
    // With fnSetComPort's mode: 0 (or an unknown mode) keys nothing.
    void Configure(int32_t port, int32_t mode) { Configure(port, pskcore::KeyLinesForMode(mode)); }
    void Key(bool keyed) override;
    // Lines down and the port closed; the next Configure opens it again.
    void Release();
    // At process end, when another thread may have died holding the lock: lines down without it.
    void ReleaseAtExit();

    bool PortOpen() const { return handle_.load() != PortAccess::kNone; }
    bool Keyed() {
        std::lock_guard guard(lock_);
        return keyed_;
    }

private:
    PortAccess& access_;
    std::mutex lock_;
    std::atomic<intptr_t> handle_{PortAccess::kNone};
    int32_t port_ = 0;
    PortLines lines_;
    bool keyed_ = false;
};

}  // namespace tolmira
