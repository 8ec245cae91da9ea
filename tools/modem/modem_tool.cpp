#include "tools/modem/modem_tool.h"

#include <algorithm>

namespace tolmira::modem {

// Used both for an empty command line, where no problem line is printed, and for an unknown mode.
int UsageError(const std::string& problem, std::span<const ModeEntry> modes, std::ostream& err) {
    if (!problem.empty()) err << "tolmira-modem: " << problem << "\n";
    err << "usage:\n";
    for (const ModeEntry& mode : modes) err << mode.usage;
    return kExitUsage;
}

int RunModemTool(const std::vector<std::string>& args, std::span<const ModeEntry> modes, std::ostream& out,
                 std::ostream& err) {
    if (args.empty()) return UsageError("", modes, err);
    // "--help" or "help" as the first word prints every mode's usage to out and exits 0, not 2.
    if (args[0] == "--help" || args[0] == "help") {
        out << "usage:\n";
        for (const ModeEntry& mode : modes) out << mode.usage;
        return kExitOk;
    }
    // Names are compared in table order, so if two entries share a name only the first is ever
    // run; the mode's return value becomes the exit code as it is.
    for (const ModeEntry& mode : modes) {
        if (args[0] != mode.name) continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // Help asked for anywhere after the mode: that mode's usage, as an answer, not an error.
        if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
            out << "usage:\n" << mode.usage;
            return kExitOk;
        }
        return mode.run(rest, out, err);
    }
    return UsageError("unknown mode \"" + args[0] + "\"", modes, err);
}

}  // namespace tolmira::modem
