// The RTTY program's start option and the command line that launches it.
#pragma once

#include <string>

#include "rtty_module/mirevan_ids.h"

namespace tolmira::mirevan {

// The option the host stored under "STARTOPTION" if it is exactly one of "-s", "-t", "-u",
// "-r", "-m" (letter case counts); anything else, empty included, gives "-s".
std::string StartOptionFrom(const std::string& stored);

// "mmtty -s -h2F04A": the program by name, the option, and Dummy1's handle in upper-case
// hexadecimal without prefix or leading zeros. Only the five options above ever reach it, so
// nothing from outside can add words to the command.
std::string MmttyCommandLine(const std::string& option, WindowHandle dummy1);

}  // namespace tolmira::mirevan
