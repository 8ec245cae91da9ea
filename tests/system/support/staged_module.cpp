#include "tests/system/support/staged_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <windows.h>
#include <tlhelp32.h>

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
    for (DWORD pid : RunningPrograms()) {
        host::ModuleProcess leftover;
        if (leftover.Attach(pid)) leftover.Kill();
    }
}

std::vector<DWORD> StagedModule::RunningPrograms() const {
    std::vector<DWORD> pids;
    std::string prefix = Folder() + "\\";
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return pids;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process) continue;
        char image[MAX_PATH] = {};
        DWORD length = sizeof image;
        if (QueryFullProcessImageNameA(process, 0, image, &length) && length > prefix.size() &&
            CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, image, static_cast<int>(prefix.size()),
                           prefix.c_str(), static_cast<int>(prefix.size())) == CSTR_EQUAL) {
            pids.push_back(entry.th32ProcessID);
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return pids;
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

std::vector<std::string> StagedModule::ReadLines(const std::string& name) const {
    std::istringstream text(ReadText(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

void StagedModule::WriteText(const std::string& name, const std::string& text) const {
    std::ofstream file(dir_.Path() / name, std::ios::binary);
    file << text;
}

host::ModuleProcess& StagedModule::Start(const std::string& exeName, const std::string& workingDir) {
    EXPECT_TRUE(process_->Start(PathOf(exeName), "", workingDir)) << "cannot start " << exeName;
    return *process_;
}

}  // namespace tolmira::testing
