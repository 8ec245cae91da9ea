#include "tests/system/support/unix_path.h"

#include <algorithm>
#include <cstdlib>

namespace tolmira::testing {

std::string WinePathFromEnvironment(const char* variable) {
    const char* unixPath = std::getenv(variable);
    if (!unixPath || !*unixPath) return "";
    std::string path = std::string("Z:") + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace tolmira::testing
