#include "staged_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tolmira::testing {

namespace fs = std::filesystem;

std::string BuildPath(const char* unixPath) {
    std::string path = unixPath;
    // Wine maps the Unix root to drive Z:.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

StagedModule::StagedModule() : exchange_(store_, dir_.Native()), process_(std::make_unique<host::ModuleProcess>()) {}

StagedModule::~StagedModule() {
    process_->Kill();
}

void StagedModule::Add(const std::string& builtFile, const std::string& asName) {
    fs::path source = BuildPath(builtFile.c_str());
    fs::path target = dir_.Path() / (asName.empty() ? source.filename() : fs::path(asName));
    std::error_code error;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << "cannot copy " << source << ": " << error.message();
}

void StagedModule::AddLanguageFiles() {
    std::error_code error;
    fs::copy(BuildPath(TOLMIRA_LANGUAGE_DIR), dir_.Path() / "Language", fs::copy_options::recursive, error);
    ASSERT_FALSE(error) << error.message();
}

std::string StagedModule::ReadText(const std::string& name) const {
    std::ifstream file(dir_.Path() / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void StagedModule::WriteText(const std::string& name, const std::string& text) const {
    std::ofstream file(dir_.Path() / name, std::ios::binary);
    file << text;
}

host::ModuleProcess& StagedModule::Start(const std::string& exeName) {
    EXPECT_TRUE(process_->Start(PathOf(exeName))) << "cannot start " << exeName;
    return *process_;
}

}  // namespace tolmira::testing
