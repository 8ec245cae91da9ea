// A fresh directory per test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace tolmira::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // With the platform's separator and no trailing one, as a module directory is given.
    std::string Native() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace tolmira::testing
