/*
 * Sorts a host message into relay and shut-down; the two tests are independent, so one message can
 * do both.
 */
#include "rtty_module/host_relay.h"

#include "common/host_protocol.h"

namespace tolmira::mirevan {

HostMessageEffect HostMessageEffectOf(uint32_t message, uintptr_t wParam) {
    return {message == host::kRelayToMmtty, wParam == host::kCloseParam};
}

}  // namespace tolmira::mirevan
