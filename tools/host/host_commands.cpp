/*
 * Maps command names to window-message numbers through one static table, parses numbers typed on
 * the command line, and checks profile entries before they are written. CommandNumber tries a
 * decimal number before a name, so a token that parses as a number is never looked up as a name.
 */
#include "tools/host/host_commands.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace tolmira::host {

const std::vector<HostCommand>& HostCommands() {
    // Built once on first call and kept for the program's life, so callers may hold the reference;
    // every name is lower case because CommandNumber compares against a lowered copy of its input.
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
    // Only an unsigned decimal number spanning the whole text is taken: "-1", "0x10" and a value
    // beyond 32 bits all fall through to the name lookup, which matches none of them.
    auto [end, error] = std::from_chars(nameOrNumber.data(), nameOrNumber.data() + nameOrNumber.size(), number);
    if (error == std::errc() && end == nameOrNumber.data() + nameOrNumber.size()) return number;

    // Lowered through unsigned char so bytes above 127 never reach tolower as negative values;
    // "StartTX" then matches "starttx".
    std::string lower(nameOrNumber);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const HostCommand& command : HostCommands()) {
        if (lower == command.name) return command.message;
    }
    return std::nullopt;
}

std::optional<int64_t> ParseNumber(std::string_view text, int64_t min, int64_t max) {
    // The sign is taken off by hand and the magnitude parsed unsigned, then negated: "-0x1F" gives
    // base 16, magnitude 31, value -31.
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    int base = 10;
    // At least one character must follow the prefix: "0x" alone stays base 10, parses "0" and is
    // refused for the "x" left over.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint64_t magnitude = 0;
    // from_chars takes neither a sign nor blanks here: "--1", "- 1" and "0x-1" are refused.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Checked before negation, so INT64_MIN itself cannot be written.
    if (magnitude > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::string ProfileEntryProblem(std::string_view section, std::string_view key, std::string_view value) {
    auto hasLineBreak = [](std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; };
    // Checks run section, key, value, so only the first problem found is reported; an empty value
    // passes.
    if (section.empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos) {
        return "a section name must be one line without \"]\"";
    }
    if (key.empty() || hasLineBreak(key) || key.find('=') != std::string_view::npos || key.front() == '[' ||
        key.front() == ';') {
        return "a key must be one line without \"=\", not starting with \"[\" or \";\"";
    }
    if (hasLineBreak(value)) return "a value must be one line";
    return "";
}

}  // namespace tolmira::host
