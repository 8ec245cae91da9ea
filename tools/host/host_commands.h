// The window messages a host sends to a module's command window ("DummyForm"), by name, for
// the command line; the numbers themselves are host_protocol.h's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/host_protocol.h"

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

// A number given on the command line: decimal with an optional "-", or hexadecimal after "0x"
// (a leading zero does not make it octal). Anything else, something after the number or a
// value outside [min, max] gives none.
std::optional<int64_t> ParseNumber(std::string_view text, int64_t min, int64_t max);

// What keeps a section, key and value from being written to a profile file as one entry (a
// line break would start a line of its own; "=" or "]" would end a name early); "" when nothing does.
std::string ProfileEntryProblem(std::string_view section, std::string_view key, std::string_view value);

}  // namespace tolmira::host
