// What a message from the host to the command window "DummyForm" does: 2027 is passed on to
// the RTTY program unchanged, and wParam 2 ends Mirevan whatever the message number, messages
// the system broadcasts to every top-level window included.
#pragma once

#include <cstdint>

namespace tolmira::mirevan {

struct HostMessageEffect {
    bool relay = false;     // post the same wParam and lParam on to the RTTY program
    bool shutDown = false;  // then close both windows (a host close)
    bool operator==(const HostMessageEffect&) const = default;
};

HostMessageEffect HostMessageEffectOf(uint32_t message, uintptr_t wParam);

}  // namespace tolmira::mirevan
