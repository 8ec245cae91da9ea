// A module staged in a fresh folder as a user installs it beside the host: its program, the
// stand-in engine, the language files and (when a test writes one) TOLMIRA.INI. The folder and
// anything still running from it are removed when the test ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/exchange_file.h"
#include "common/win32/win32_profile_store.h"
#include "tests/support/temp_dir.h"
#include "tools/host/module_process.h"

namespace tolmira::testing {

class StagedModule {
public:
    StagedModule();
    ~StagedModule();

    // Copies a built file (a path from the build tree) into the folder, under its own name
    // unless another is given.
    void Add(const std::string& builtFile, const std::string& asName = "");
    // Copies the shipped Language folder.
    void AddLanguageFiles();

    std::string Folder() const { return dir_.Native(); }
    std::string PathOf(const std::string& name) const { return Folder() + "\\" + name; }
    ExchangeFile& Exchange() { return exchange_; }
    // The raw text of a file in the folder ("" when missing).
    std::string ReadText(const std::string& name) const;
    // Its non-empty lines, without line ends: how the stand-ins' records are read.
    std::vector<std::string> ReadLines(const std::string& name) const;
    void WriteText(const std::string& name, const std::string& text) const;

    // Starts a program of the folder (by default in the folder itself); fails the test when it
    // cannot start.
    host::ModuleProcess& Start(const std::string& exeName, const std::string& workingDir = "");
    host::ModuleProcess& Process() { return *process_; }
    // Process ids of every program running from the folder, those the module started included.
    // All of them are ended when the test ends.
    std::vector<DWORD> RunningPrograms() const;

private:
    TempDir dir_;
    Win32ProfileStore store_;
    ExchangeFile exchange_;
    std::unique_ptr<host::ModuleProcess> process_;
};

// A path of the build tree (as CMake gives it) in the form Windows programs under Wine use.
std::string BuildPath(const char* unixPath);

}  // namespace tolmira::testing
