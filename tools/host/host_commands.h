// The window messages a host sends to a module's command window ("DummyForm"), by name.
// Numbers count from 2024, the platform's first private message number 1024 plus 1000.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Window commands carried in wParam of the "window" command (2050).
inline constexpr uint32_t kWindowTopmost = 1;
inline constexpr uint32_t kWindowNotTopmost = 2;
inline constexpr uint32_t kWindowEnd = 3;
inline constexpr uint32_t kWindowHide = 4;
inline constexpr uint32_t kWindowKeep = 5;

}  // namespace tolmira::host
