// Keys the transmitter through a COM port's RTS and/or DTR line. The port is opened when
// fnSetComPort names it with a keying mode, both lines are dropped at once (opening a port may
// raise them), and it stays open until the engine stops or the process ends, so keying costs one
// quick call. A port that cannot be opened keys nothing: the engine still runs and sends audio.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "key_line.h"
#include "keying_port.h"

namespace tolmira::pskcore {

class ComKeyLine final : public KeyLine {
public:
    ~ComKeyLine() override { Release(); }

    // Closes any port open before; mode 0 (or an unknown mode) opens none.
    void Configure(int32_t port, int32_t mode);
    void Key(bool keyed) override;
    // Lines down and the port closed.
    void Release();
    // At process end, when another thread may have died holding the lock: lines down without it.
    void ReleaseAtExit();

    bool PortOpen() const { return port_.load() != INVALID_HANDLE_VALUE; }

private:
    std::mutex lock_;
    std::atomic<HANDLE> port_{INVALID_HANDLE_VALUE};
    PortLines lines_;
};

}  // namespace tolmira::pskcore
