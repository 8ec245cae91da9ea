#include "rtty_module/win32/mmtty_launch.h"

#include "common/mmtty_protocol.h"
#include "common/win32/self_closing_box.h"
#include "rtty_module/mirevan_ids.h"

namespace tolmira::mirevan {

bool LaunchMmtty(const std::string& commandLine, KernelHandle& process, DWORD& error) {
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
    KernelHandle thread(started.hThread);  // not needed: closed on return
    process = KernelHandle(started.hProcess);
    return true;
}

void ReportLaunchFailure(const std::string& commandLine, DWORD error) {
    std::string text = "Mirevan cannot start the RTTY program " + std::string(mmtty::kProgram) + ".\n\n\"" +
                       commandLine + "\" failed: " + SystemErrorText(error) + "\n\nPut " + mmtty::kProgram +
                       ".exe into the folder of Mirevan.exe or into a folder on the PATH, then start "
                       "Mirevan again. Mirevan ends now.";
    ShowSelfClosingBox(text, std::string(kMainTitle) + kVersionSuffix);
}

}  // namespace tolmira::mirevan
