// Files named in a settings file: a name without a drive or a root lies in the folder beside it.
#pragma once

#include <string>

namespace tolmira {

// path as it stands when it names a drive or starts at a root, else beside folder; empty stays empty.
std::string PathBeside(const std::string& folder, const std::string& path);

}  // namespace tolmira
