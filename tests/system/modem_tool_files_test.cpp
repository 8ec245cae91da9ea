// tolmira-modem.exe, the 32-bit build, on files that have hung it or ended it: each run ends by
// itself, with exit code 1 and a sentence that names what is wrong with the file.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/system/support/hostile_recordings.h"
#include "tests/system/support/staged_module.h"

namespace tolmira::testing {
namespace {

// This limit bounds both the wait for the run and the second wait after a forced termination.
constexpr DWORD kRunMs = 20000;

// `started` stays false if the output file or the process could not be created. `code` keeps 999
// only if no exit code was ever read.
struct ToolRun {
    bool started = false;
    bool ended = false;
    DWORD code = 999;
    std::string output;  // standard output and error together
};

// Each run writes its output to a file of its own: Wine may hold the last one's a moment longer.
ToolRun RunTool(const TempDir& dir, const std::string& arguments, int runNumber) {
    ToolRun run;
    const std::string outputPath = (dir.Path() / ("output" + std::to_string(runNumber) + ".txt")).string();
    // The handle is made inheritable, and CreateProcessA is called with inheritance on, so the
    // child writes straight into the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return run;
    const std::string exe = BuildPath(TOLMIRA_MODEM_EXE);
    // The executable path is quoted so a build path with spaces stays one argument. CreateProcessA
    // may write to the command line, hence the non-const buffer.
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, nullptr, &startup, &info);
    // The parent closes its copy once the child has its own, so that when the child ends, nothing
    // is left holding the file open for writing.
    CloseHandle(output);
    if (!started) return run;
    run.started = true;
    run.ended = WaitForSingleObject(info.hProcess, kRunMs) == WAIT_OBJECT_0;
    // A run that hangs is ended with code 998. The wait that follows lets the exit code settle
    // before it is read.
    if (!run.ended) TerminateProcess(info.hProcess, 998);
    WaitForSingleObject(info.hProcess, kRunMs);
    GetExitCodeProcess(info.hProcess, &run.code);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    // The file is read only after the process has ended, so it holds all of the output.
    std::ifstream file(outputPath, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return run;
}

TEST(ModemToolFiles, RecordingsItCannotReadEndTheRunWithTheReason) {
    TempDir dir;
    const std::string wrapping = (dir.Path() / "wrapping.wav").string();
    WriteWrappingChunkWav(wrapping);
    const std::string folder = (dir.Path() / "takes").string();
    // The folder is passed where a file is expected, to draw the "is a folder" sentence from both
    // decode and encode.
    CreateDirectoryA(folder.c_str(), nullptr);
    struct Case {
        std::string arguments;
        const char* words;
    };
    const Case cases[] = {
        {"psk31 decode --freq 1000 \"" + wrapping + "\"", "no format chunk"},
        {"rtty decode --mark 2125 --space 2295 \"" + wrapping + "\"", "no format chunk"},
        {"psk31 decode --freq 1000 \"" + folder + "\"", "is a folder"},
        {"psk31 encode --freq 1000 \"" + folder + "\" out.wav", "is a folder"},
    };
    int runNumber = 0;
    for (const Case& c : cases) {
        // Run numbers start at 1, so output files are output1.txt to output4.txt.
        const ToolRun run = RunTool(dir, c.arguments, ++runNumber);
        // GetLastError gives the reason when CreateProcessA failed. It is only meaningful in that
        // case.
        ASSERT_TRUE(run.started) << c.arguments << ": " << GetLastError();
        EXPECT_TRUE(run.ended) << c.arguments << ": still running after " << kRunMs << " ms";
        EXPECT_EQ(run.code, 1u) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.words), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

}  // namespace
}  // namespace tolmira::testing
