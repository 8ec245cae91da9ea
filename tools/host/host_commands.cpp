#include "host_commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tolmira::host {

const std::vector<HostCommand>& HostCommands() {
    static const std::vector<HostCommand> table = {
        {"starttx", 2024, "start sending (wParam goes to the engine)"},
        {"stoptx", 2025, "stop sending"},
        {"sendstring", 2026, "send the one character whose code is wParam, as a text"},
        {"sendchar", 2027, "send the character whose code is wParam; Mirevan relays wParam/lParam to the RTTY program"},
        {"stopsoundcard", 2028, "stop the engine"},
        {"startsoundcard", 2029, "start the engine with the exchange file's current values"},
        {"rxmode", 2030, "set the receive mode to wParam"},
        {"rxfrequency", 2031, "tune the receiver to wParam Hz (search range read from the exchange file)"},
        {"aborttx", 2032, "abort sending"},
        {"cleartx", 2033, "empty the send queue"},
        {"txtracksrx", 2034, "wParam 1: the transmit frequency follows the receive frequency"},
        {"window", 2050, "window command in wParam: 1 topmost, 2 not topmost, 3 end, 4 hide, 5 none"},
        {"setup", 2051, "open a settings dialog"},
    };
    return table;
}

std::optional<uint32_t> CommandNumber(std::string_view nameOrNumber) {
    uint32_t number = 0;
    auto [end, error] = std::from_chars(nameOrNumber.data(), nameOrNumber.data() + nameOrNumber.size(), number);
    if (error == std::errc() && end == nameOrNumber.data() + nameOrNumber.size()) return number;

    std::string lower(nameOrNumber);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const HostCommand& command : HostCommands()) {
        if (lower == command.name) return command.message;
    }
    return std::nullopt;
}

}  // namespace tolmira::host
