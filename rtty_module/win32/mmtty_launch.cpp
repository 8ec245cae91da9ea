#include "mmtty_launch.h"

#include "mirevan_ids.h"
#include "mmtty_protocol.h"

namespace tolmira::mirevan {

namespace {

std::string ErrorText(DWORD error) {
    char text[512] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

BOOL CALLBACK PressOkOnBox(HWND window, LPARAM) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK CloseReport(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), PressOkOnBox, 0);
}

}  // namespace

bool LaunchMmtty(const std::string& commandLine, HANDLE& process, DWORD& error) {
    // A command without a path is otherwise also looked up in the current directory, which
    // the host may leave anywhere (a download folder, a share): a program named mmtty.exe
    // planted there would run in place of the real one. Mirevan's folder, the system folders
    // and PATH remain, which is where an installed mmtty is. mmtty inherits the setting too.
    SetEnvironmentVariableA("NoDefaultCurrentDirectoryInExePath", "1");
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION started{};
    std::string command = commandLine;  // CreateProcessA may write into it
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        error = GetLastError();
        return false;
    }
    CloseHandle(started.hThread);
    process = started.hProcess;
    return true;
}

void ReportLaunchFailure(const std::string& commandLine, DWORD error) {
    std::string text = "Mirevan cannot start the RTTY program " + std::string(mmtty::kProgram) + ".\n\n\"" +
                       commandLine + "\" failed: " + ErrorText(error) + "\n\nPut " + mmtty::kProgram +
                       ".exe into the folder of Mirevan.exe or into a folder on the PATH, then start "
                       "Mirevan again. Mirevan ends now.";
    UINT_PTR timer = SetTimer(nullptr, 0, kReportMs, CloseReport);
    MessageBoxA(nullptr, text.c_str(), (std::string(kMainTitle) + kVersionSuffix).c_str(),
                MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
    KillTimer(nullptr, timer);
}

}  // namespace tolmira::mirevan
