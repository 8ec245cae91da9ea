#include "modem_tool.h"

namespace tolmira::modem {

int UsageError(const std::string& problem, std::span<const ModeEntry> modes, std::ostream& err) {
    if (!problem.empty()) err << "tolmira-modem: " << problem << "\n";
    err << "usage:\n";
    for (const ModeEntry& mode : modes) err << mode.usage;
    return kExitUsage;
}

int RunModemTool(const std::vector<std::string>& args, std::span<const ModeEntry> modes, std::ostream& out,
                 std::ostream& err) {
    if (args.empty()) return UsageError("", modes, err);
    if (args[0] == "--help" || args[0] == "help") {
        out << "usage:\n";
        for (const ModeEntry& mode : modes) out << mode.usage;
        return kExitOk;
    }
    for (const ModeEntry& mode : modes) {
        if (args[0] == mode.name) return mode.run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    return UsageError("unknown mode \"" + args[0] + "\"", modes, err);
}

}  // namespace tolmira::modem
