// The stand-in PSKCore.dll seen from a test: its call log, its control file and the window it
// was told to notify, in a staged module's folder (see standins/pskcore/pskcore_standin.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/system/support/staged_module.h"

namespace tolmira::testing {

class StandinEngine {
public:
    explicit StandinEngine(StagedModule& module) : module_(module) {}

    void SetStartResult(int32_t result);
    void SetVersion(int32_t version);
    void SetFftPattern(const std::string& commaSeparated);
    // The live band instead of the play script, its stations sending this many characters a second.
    void SetLive(int32_t charactersPerSecond);
    // The play script that the next successful fnStartSoundCard plays (see play_script.h).
    void SetPlayScript(const std::string& script);

    // Every call so far, one line each ("fnSetComPort 1 0"), oldest first.
    std::vector<std::string> Calls() const;
    // The calls to one routine, whole lines.
    std::vector<std::string> CallsTo(const std::string& routine) const;
    // Polls the log until a line equal to `line` has been written count times in all.
    bool WaitForCall(const std::string& line, DWORD timeoutMs, size_t count = 1) const;
    // Calls after the first line equal to `marker` (the marker excluded); all when it is missing.
    std::vector<std::string> CallsAfter(const std::string& marker) const;

    // The window handle given to the latest fnStartSoundCard; null before any.
    HWND NotifyWindow() const;
    // Posts an engine notification to that window, as the real engine does.
    bool Notify(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    StagedModule& module_;
};

}  // namespace tolmira::testing
