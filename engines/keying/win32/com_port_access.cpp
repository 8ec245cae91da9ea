#include "engines/keying/win32/com_port_access.h"

#include <windows.h>

#include "common/win32/keying_port.h"

namespace tolmira {
namespace {

// PortAccess::kNone is the platform's INVALID_HANDLE_VALUE, so a handle passes through unchanged.
static_assert(PortAccess::kNone == -1);

HANDLE HandleOf(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

intptr_t ComPortAccess::Open(int32_t port) {
    return reinterpret_cast<intptr_t>(OpenKeyingPort(port));
}

void ComPortAccess::SetLines(intptr_t handle, PortLines lines, bool raised) {
    SetPortLines(HandleOf(handle), lines, raised);
}

void ComPortAccess::Close(intptr_t handle) {
    CloseHandle(HandleOf(handle));
}

}  // namespace tolmira
