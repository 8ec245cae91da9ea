#include "tests/system/support/standin_engine.h"

#include <algorithm>
#include <sstream>

#include "standins/pskcore/pskcore_standin.h"
#include "tools/host/module_process.h"

namespace tolmira::testing {

namespace {

void WriteControl(StagedModule& module, const char* key, const std::string& value) {
    WritePrivateProfileStringA(standin::kEngineControlSection, key, value.c_str(),
                               module.PathOf(standin::kEngineControlFile).c_str());
}

}  // namespace

void StandinEngine::SetStartResult(int32_t result) {
    WriteControl(module_, standin::kStartResultKey, std::to_string(result));
}

void StandinEngine::SetVersion(int32_t version) {
    WriteControl(module_, standin::kVersionKey, std::to_string(version));
}

void StandinEngine::SetFftPattern(const std::string& commaSeparated) {
    WriteControl(module_, standin::kFftPatternKey, commaSeparated);
}

void StandinEngine::SetLive(int32_t charactersPerSecond) {
    WriteControl(module_, standin::kEngineLiveKey, "1");
    WriteControl(module_, standin::kLiveCharsKey, std::to_string(charactersPerSecond));
}

void StandinEngine::SetPlayScript(const std::string& script) {
    module_.WriteText(standin::kPlayScriptFile, script);
}

std::vector<std::string> StandinEngine::Calls() const {
    return module_.ReadLines(standin::kCallLogFile);
}

std::vector<std::string> StandinEngine::CallsTo(const std::string& routine) const {
    std::vector<std::string> found;
    for (const std::string& line : Calls()) {
        if (line == routine || line.rfind(routine + " ", 0) == 0) found.push_back(line);
    }
    return found;
}

bool StandinEngine::WaitForCall(const std::string& line, DWORD timeoutMs, size_t count) const {
    return host::WaitUntil(
        [&] {
            std::vector<std::string> calls = Calls();
            return static_cast<size_t>(std::count(calls.begin(), calls.end(), line)) >= count;
        },
        timeoutMs);
}

std::vector<std::string> StandinEngine::CallsAfter(const std::string& marker) const {
    std::vector<std::string> calls = Calls();
    auto found = std::find(calls.begin(), calls.end(), marker);
    if (found == calls.end()) return calls;
    return {found + 1, calls.end()};
}

HWND StandinEngine::NotifyWindow() const {
    std::vector<std::string> starts = CallsTo("fnStartSoundCard");
    if (starts.empty()) return nullptr;
    std::istringstream words(starts.back());
    std::string name;
    long long handle = 0;
    words >> name >> handle;
    return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<uint32_t>(handle)));
}

bool StandinEngine::Notify(UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND window = NotifyWindow();
    return window && PostMessageA(window, message, wParam, lParam);
}

}  // namespace tolmira::testing
