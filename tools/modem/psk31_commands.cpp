#include "psk31_commands.h"

#include "command_line.h"
#include "modem_tool.h"

namespace tolmira::modem {

const char kPsk31Usage[] =
    "  tolmira-modem psk31 encode --freq HZ [--mode bpsk|qpsku|qpskl] [--snr DB --seed N] IN.txt OUT.wav\n"
    "  tolmira-modem psk31 decode --freq HZ [--search HZ] [--afc HZ] [--mode bpsk|qpsku|qpskl] [--squelch N] "
    "IN.wav\n"
    "  tolmira-modem psk31 bench [--quick]\n";

namespace {

int Psk31Usage(const std::string& problem, std::ostream& err) {
    if (!problem.empty()) err << "tolmira-modem psk31: " << problem << "\n";
    err << "usage:\n" << kPsk31Usage;
    return kExitUsage;
}

}  // namespace

int RunPsk31(const std::vector<std::string>& args, std::ostream& /*out*/, std::ostream& err) {
    if (args.empty()) return Psk31Usage("", err);
    return Psk31Usage("unknown sub-command \"" + args[0] + "\"", err);
}

}  // namespace tolmira::modem
