// Mirevan staged with the open RTTY program (mmtty.exe from engines/mmtty) in one fresh folder,
// its start option and the program's settings file written before the start, and the program's
// window found from outside as a person or the host would find it.
#pragma once

#include <windows.h>

#include <string>

#include "tests/system/support/mirevan_stage.h"

namespace tolmira::testing {

class OpenMmttyStage {
public:
    OpenMmttyStage();

    MirevanStage& Mirevan() { return mirevan_; }
    // Written to TOLMIRA.INI before the start.
    void SetStartOption(const char* option);
    // A value of the program's own settings file (mmtty-open.ini beside it).
    void SetProgramSetting(const char* section, const char* key, const std::string& value);

    // Starts Mirevan and waits until the program has announced itself ("SOUNDCARD" = "1") and
    // its window exists.
    void Start();
    HWND ProgramWindow() const { return program_; }
    std::string StatusLine() const;
    // Whether the status line comes to contain the words within the time.
    bool StatusShows(const char* words, DWORD timeoutMs) const;
    // A host command relayed through Mirevan's 2027.
    void Command(uint32_t code, int32_t value = 0) { mirevan_.PostHost(2027, code, value); }
    bool WaitForReport(const char* key, int32_t value, DWORD timeoutMs) {
        return mirevan_.WaitForRtty(key, std::to_string(value), timeoutMs);
    }
    bool ProgramRunning() const { return IsWindow(program_) != FALSE; }

private:
    MirevanStage mirevan_;
    HWND program_ = nullptr;
};

}  // namespace tolmira::testing
