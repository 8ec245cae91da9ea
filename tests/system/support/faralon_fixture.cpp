#include "tests/system/support/faralon_fixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "common/pskcore_protocol.h"
#include "psk_module/faralon_ids.h"

namespace tolmira::testing {

FaralonTest::FaralonTest() {
    module_.Add(TOLMIRA_FARALON_EXE);
    module_.Add(TOLMIRA_PSKCORE_DLL);
    module_.AddLanguageFiles();
}

void FaralonTest::RemoveEngine() {
    std::filesystem::remove(module_.PathOf(pskcore::kLibraryName));
}

host::ModuleProcess& FaralonTest::Start() {
    host::ModuleProcess& process = module_.Start("Faralon.exe");
    panel_ = process.WaitForWindow(psk::kPanelTitle, kTimeoutMs);
    EXPECT_NE(panel_, nullptr) << "no panel titled " << psk::kPanelTitle;
    return process;
}

host::ModuleProcess& FaralonTest::StartRunning() {
    host::ModuleProcess& process = Start();
    // The transmit frequency label is the start sequence's last step.
    EXPECT_TRUE(host::WaitUntil(
        [&] { return !engine_.CallsTo("fnSetComPort").empty() && host::ControlText(panel_, psk::id::kTXFrequenz) != "0"; },
        kTimeoutMs))
        << "the engine was not started and configured";
    return process;
}

HWND FaralonTest::CommandWindow() {
    return module_.Process().FindWindowNow(host::kCommandWindowTitle);
}

void FaralonTest::WaitHandled(int32_t mode) {
    const std::string call = std::string(pskcore::kSetRXPSKMode) + " " + std::to_string(mode) + " 0";
    const std::vector<std::string> calls = engine_.Calls();
    const auto seen = static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    Post(host::kRxMode, static_cast<WPARAM>(mode));
    ASSERT_TRUE(engine_.WaitForCall(call, kTimeoutMs, seen + 1)) << "Faralon did not get to " << call;
}

void FaralonTest::ReportReceiveFrequency(int32_t frequencyHz) {
    ASSERT_TRUE(engine_.Notify(pskcore::kReceiveFrequency, static_cast<WPARAM>(frequencyHz), 0));
    WaitHandled();
}

std::vector<std::string> FaralonTest::CallsSince(size_t count) {
    const std::vector<std::string> calls = engine_.Calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(count, calls.size())), calls.end()};
}

void FaralonTest::Post(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND target = CommandWindow();
    ASSERT_NE(target, nullptr) << "no DummyForm";
    ASSERT_TRUE(PostMessageA(target, message, wParam, lParam));
}

}  // namespace tolmira::testing
