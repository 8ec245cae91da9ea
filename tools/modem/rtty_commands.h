// "tolmira-modem rtty ...": encode a text into a WAV file, decode a WAV file to text on standard
// output, and the benchmark.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolmira::modem {

extern const char kRttyUsage[];

int RunRtty(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolmira::modem
