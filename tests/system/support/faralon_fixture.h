// A test fixture that stages Faralon.exe with the stand-in engine and the language files in a
// fresh folder, and finds its windows by process as the host does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/system/support/staged_module.h"
#include "tests/system/support/standin_engine.h"
#include "tools/host/module_process.h"

namespace tolmira::testing {

class FaralonTest : public ::testing::Test {
protected:
    static constexpr DWORD kTimeoutMs = 10000;

    FaralonTest();

    // Stages without the engine library (the constructor stages it).
    void RemoveEngine();
    // Starts Faralon and waits for its panel.
    host::ModuleProcess& Start();
    // Starts Faralon and waits until its engine runs and is configured.
    host::ModuleProcess& StartRunning();

    HWND Panel() const { return panel_; }
    HWND CommandWindow();
    // Posts a host command to "DummyForm".
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Waits until Faralon has handled every host command and engine notification posted so far:
    // it posts a receive-mode command and waits for the engine to see it, which it does only once
    // everything ahead of it in the one queue of Faralon's one thread is done. The engine must run.
    // The engine's log then shows "fnSetRXPSKMode <mode> 0" once more.
    void WaitHandled(int32_t mode = kBarrierMode);
    static constexpr int32_t kBarrierMode = 9;
    // The engine reports a receive frequency (level 0, a frame drawn with it), and Faralon has
    // handled the report: the frame's fnGetFFTData and the barrier are in the engine's log.
    void ReportReceiveFrequency(int32_t frequencyHz);
    // The engine's calls after the first `count` of them.
    std::vector<std::string> CallsSince(size_t count);
    std::string Ready() { return module_.Exchange().ReadIniString("PSK31-SOUNDCARD", "READY", "(none)"); }
    void PutSetting(const char* key, const std::string& value) {
        module_.Exchange().WriteIni("PSK31-SOUNDCARD", key, value);
    }

    StagedModule module_;
    StandinEngine engine_{module_};
    HWND panel_ = nullptr;
};

}  // namespace tolmira::testing
