// tolmira-modem: "tolmira-modem MODE SUB-COMMAND ...". Each mode (psk31, rtty) contributes one
// entry to the table main() passes in; the dispatcher picks it by name and hands it the rest.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tolmira::modem {

// args: everything after the mode name. Returns the process exit code.
using ModeCommand = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct ModeEntry {
    const char* name;
    const char* usage;  // one or more lines, each starting with "tolmira-modem"
    ModeCommand run;
};

// Exit codes shared by every mode.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work could not be done (unreadable file, ...)
inline constexpr int kExitUsage = 2;    // the command line was not understood

// args: the whole command line without the program name.
int RunModemTool(const std::vector<std::string>& args, std::span<const ModeEntry> modes, std::ostream& out,
                 std::ostream& err);

// Prints every mode's usage to err and returns kExitUsage, after "tolmira-modem: problem" when
// problem is not empty.
int UsageError(const std::string& problem, std::span<const ModeEntry> modes, std::ostream& err);

}  // namespace tolmira::modem
