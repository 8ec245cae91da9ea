// What Windows shows of each shipped program without starting it: the version information under
// the product's name with the licence's copyright, the version the program's own title carries,
// its icon and its manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "psk_module/faralon_ids.h"
#include "rtty_module/mirevan_ids.h"
#include "tests/system/support/staged_module.h"

namespace tolmira::testing {
namespace {

struct Program {
    const char* builtPath;
    // The prefix is cut off to compare the rest with the file version.
    const char* titleVersion;  // " V1.1"; null for a program whose title carries none
};

// The open RTTY program has no title version, so only its other version strings are checked.
const Program kPrograms[] = {
    {TOLMIRA_FARALON_EXE, psk::kVersionSuffix},
    {MIREVAN_EXE, mirevan::kVersionSuffix},
    {MMTTY_OPEN_EXE, nullptr},
};

// Failures come back as strings in parentheses, so they show up in the EXPECT_EQ failure message
// rather than aborting the test. The block queried is the US English, Unicode string table.
std::string VersionString(const std::string& exe, const char* name) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
    if (!size) return "(no version information)";
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(exe.c_str(), 0, size, data.data())) return "(unreadable)";
    char* value = nullptr;
    UINT length = 0;
    std::string query = std::string("\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !length) {
        return "(missing)";
    }
    // The reported length counts the terminating null, which is dropped. The `!length` check above
    // keeps this from going below zero.
    return std::string(value, length - 1);
}

// The copyright line of the licence the project ships.
std::string LicenceCopyright() {
    std::ifstream licence(BuildPath(TOLMIRA_LICENSE_FILE));
    for (std::string line; std::getline(licence, line);) {
        if (line.rfind("Copyright ", 0) == 0) return line;
    }
    return "(no copyright line in LICENSE)";
}

std::string Manifest(HMODULE image) {
    // Resource type 24 is RT_MANIFEST, and id 1 is the manifest an executable uses for itself. The
    // data is not null-terminated, so its length comes from SizeofResource.
    HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (!found) return "";
    const char* text = static_cast<const char*>(LockResource(LoadResource(image, found)));
    return text ? std::string(text, SizeofResource(image, found)) : "";
}

TEST(ProgramResources, VersionIconAndManifestAsWindowsShowsThem) {
    for (const Program& program : kPrograms) {
        std::string exe = BuildPath(program.builtPath);
        SCOPED_TRACE(exe);
        EXPECT_EQ(VersionString(exe, "ProductName"), "Tolmira companion modules");
        if (program.titleVersion) {
            // " V1.1" in the title: file version 1.1.x.
            std::string titleVersion = std::string(program.titleVersion).substr(2) + ".";
            EXPECT_EQ(VersionString(exe, "FileVersion").rfind(titleVersion, 0), 0u)
                << VersionString(exe, "FileVersion");
        }
        // When there is no separator, npos + 1 wraps to 0 and the whole path is the name.
        const std::string fileName = exe.substr(exe.find_last_of("/\\") + 1);
        EXPECT_EQ(VersionString(exe, "OriginalFilename"), fileName);
        EXPECT_NE(VersionString(exe, "FileDescription").find("Tolmira"), std::string::npos);
        EXPECT_EQ(VersionString(exe, "LegalCopyright"), LicenceCopyright());

        // Loading as a data file maps the resources without running any of the program's code.
        HMODULE image = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(image);
        // Type 14 is RT_GROUP_ICON, looked for under id 1.
        EXPECT_TRUE(FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14))) << "no icon";
        std::string manifest = Manifest(image);
        for (const char* needed : {"Microsoft.Windows.Common-Controls", "asInvoker", "dpiAware"}) {
            EXPECT_NE(manifest.find(needed), std::string::npos) << needed;
        }
        FreeLibrary(image);
    }
}

}  // namespace
}  // namespace tolmira::testing
