#include "tools/modem/text_file.h"

#include <filesystem>
#include <fstream>
#include <utility>
#include <system_error>

namespace tolmira::modem {

std::string ReadTextFile(const std::string& path, std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return path + ": is a folder, not a text file.";
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot open the file.";
    // istream::read turns a failing read into a state, never an exception.
    std::string read;
    char block[4096];
    while (in.read(block, sizeof block) || in.gcount() > 0) read.append(block, static_cast<size_t>(in.gcount()));
    if (in.bad()) return path + ": the file cannot be read.";
    text = std::move(read);
    return {};
}

}  // namespace tolmira::modem
