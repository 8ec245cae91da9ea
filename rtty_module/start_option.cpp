/*
 * Checks the host's stored start option against the five allowed ones and builds the RTTY
 * program's launch line from it and Dummy1's handle.
 */
#include "rtty_module/start_option.h"

#include <array>
#include <cstdio>

#include "common/mmtty_protocol.h"
#include "rtty_module/mirevan_ids.h"

namespace tolmira::mirevan {

std::string StartOptionFrom(const std::string& stored) {
    static constexpr std::array<const char*, 5> kOptions = {"-s", "-t", "-u", "-r", "-m"};
    for (const char* option : kOptions) {
        // Exact, case-sensitive comparison, so "-S" or " -s" fall through to the default.
        if (stored == option) return stored;
    }
    return kDefaultStartOption;
}

std::string MmttyCommandLine(const std::string& option, WindowHandle dummy1) {
    // Two hex digits per byte plus the terminator, e.g. 17 chars for an 8-byte handle, so every
    // handle value fits.
    char hex[2 * sizeof(WindowHandle) + 1];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(dummy1));
    return std::string(mmtty::kProgram) + " " + option + " -h" + hex;
}

}  // namespace tolmira::mirevan
