// The window messages a host sends to a module's command window ("DummyForm"), by name, for
// the command line; the numbers themselves are host_protocol.h's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_protocol.h"

namespace tolmira::host {

struct HostCommand {
    const char* name;
    uint32_t message;
    const char* meaning;
};

// Faralon's commands and Mirevan's relay message, in message-number order.
const std::vector<HostCommand>& HostCommands();

// A name from the table (any letter case) or a decimal message number.
std::optional<uint32_t> CommandNumber(std::string_view nameOrNumber);

}  // namespace tolmira::host
