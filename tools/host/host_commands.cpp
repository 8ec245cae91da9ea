#include "host_commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tolmira::host {

const std::vector<HostCommand>& HostCommands() {
    static const std::vector<HostCommand> table = {
        {"starttx", kStartTx, "start sending (wParam goes to the engine)"},
        {"stoptx", kStopTx, "stop sending"},
        {"sendstring", kSendString, "send the one character whose code is wParam, as a text"},
        {"sendchar", kSendChar,
         "send the character whose code is wParam; Mirevan relays wParam/lParam to the RTTY program"},
        {"stopsoundcard", kStopSoundcard, "stop the engine"},
        {"startsoundcard", kStartSoundcard, "start the engine with the exchange file's current values"},
        {"rxmode", kRxMode, "set the receive mode to wParam"},
        {"rxfrequency", kRxFrequency, "tune the receiver to wParam Hz (search range read from the exchange file)"},
        {"aborttx", kAbortTx, "abort sending"},
        {"cleartx", kClearTx, "empty the send queue"},
        {"txtracksrx", kTxTracksRx, "wParam 1: the transmit frequency follows the receive frequency"},
        {"window", kWindowCommand, "window command in wParam: 1 topmost, 2 not topmost, 3 end, 4 hide, 5 none"},
        {"setup", kOpenSetup, "open a settings dialog"},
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
