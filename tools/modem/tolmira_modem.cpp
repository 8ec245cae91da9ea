// tolmira-modem: the open modems from the command line, so that anyone can check them on WAV files
// without the GUI.
#include "tools/modem/modem_tool.h"
#include "tools/modem/psk31_commands.h"
#include "tools/modem/rtty_commands.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Decoded text goes out byte for byte: the sender's own CR LF, no translation.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    using tolmira::modem::ModeEntry;
    const ModeEntry modes[] = {
        {"psk31", tolmira::modem::kPsk31Usage, tolmira::modem::RunPsk31},
        {"rtty", tolmira::modem::kRttyUsage, tolmira::modem::RunRtty},
    };
    // Whatever fails below (memory, a stream) ends the run with a sentence, not an abort.
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return tolmira::modem::RunModemTool(args, modes, std::cout, std::cerr);
    } catch (const std::exception& problem) {
        std::cerr << "tolmira-modem: " << problem.what() << "\n";
        return tolmira::modem::kExitFailure;
    }
}
