#include "common/path_beside.h"

#include <cctype>

namespace tolmira {

std::string PathBeside(const std::string& folder, const std::string& path) {
    if (path.empty()) return path;
    const bool rooted = path[0] == '\\' || path[0] == '/';
    const bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    if (rooted || drive) return path;
    return folder + "\\" + path;
}

}  // namespace tolmira
