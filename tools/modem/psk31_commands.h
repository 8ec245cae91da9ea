// "tolmira-modem psk31 ...": encode a text into a WAV file, decode a WAV file to text on standard
// output, and the benchmark.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolmira::modem {

extern const char kPsk31Usage[];

int RunPsk31(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tolmira::modem
