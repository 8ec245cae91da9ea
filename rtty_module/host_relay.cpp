#include "host_relay.h"

#include "mirevan_ids.h"

namespace tolmira::mirevan {

HostMessageEffect HostMessageEffectOf(uint32_t message, uintptr_t wParam) {
    return {message == kHostRelayMessage, wParam == kHostCloseParam};
}

}  // namespace tolmira::mirevan
