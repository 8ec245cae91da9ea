// The open PSKCore.dll loaded into the test and called as Faralon calls it, from a window thread
// of the test's own: its folder with the settings file and recordings beside it, the routines by
// name, and the notifications posted to the test's window.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "common/pskcore_protocol.h"
#include "modems/audio/wav_file.h"
#include "tests/support/temp_dir.h"

namespace tolmira::testing {

struct Notification {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD tick;
};

class OpenEngineRoutinesTest : public ::testing::Test {
protected:
    using Start_t = int32_t(__stdcall*)(int32_t, int32_t, int32_t);
    using Void_t = int32_t(__stdcall*)();
    using Int_t = int32_t(__stdcall*)(int32_t);
    using IntInt_t = int32_t(__stdcall*)(int32_t, int32_t);
    using Int3_t = int32_t(__stdcall*)(int32_t, int32_t, int32_t);
    using Text_t = int32_t(__stdcall*)(const char*);
    using Fft_t = int32_t(__stdcall*)(int32_t*, int32_t, int32_t);

    static constexpr DWORD kTimeoutMs = 20000;

    OpenEngineRoutinesTest();
    ~OpenEngineRoutinesTest() override;

    std::string PathOf(const std::string& name) const { return (dir_.Path() / name).string(); }

    void WriteSettings(const std::vector<std::string>& lines) {
        std::ofstream file(dir_.Path() / "PSKCore.ini", std::ios::binary);
        file << "[Audio]\r\n";
        for (const std::string& line : lines) file << line << "\r\n";
    }

    void WriteWav(const std::string& name, const std::vector<int16_t>& samples) {
        ASSERT_EQ(audio::WriteWavMono16(PathOf(name), samples, 8000), "");
    }

    HMODULE Load() {
        if (!library_) library_ = LoadLibraryA(PathOf(pskcore::kLibraryName).c_str());
        return library_;
    }

    template <typename F>
    F Routine(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(Load(), name)));
    }

    int32_t StartSoundCard(int32_t card) {
        return Routine<Start_t>(pskcore::kStartSoundCard)(static_cast<int32_t>(reinterpret_cast<intptr_t>(window_)), card, 1);
    }

    // fnStartSoundCard on a thread of its own, so that a start that never returns fails the test
    // instead of holding it: its status, or kHung.
    static constexpr int32_t kHung = -999;
    struct StartCall {
        OpenEngineRoutinesTest* test;
        int32_t card;
        int32_t status;
    };
    static DWORD WINAPI StartThread(void* parameter) {
        auto* call = static_cast<StartCall*>(parameter);
        call->status = call->test->StartSoundCard(call->card);
        return 0;
    }
    int32_t StartSoundCardWithin(int32_t card, DWORD timeoutMs) {
        StartCall call{this, card, kHung};
        HANDLE thread = CreateThread(nullptr, 0, &OpenEngineRoutinesTest::StartThread, &call, 0, nullptr);
        if (!thread) return kHung;
        if (WaitForSingleObject(thread, timeoutMs) != WAIT_OBJECT_0) {
            // The start spins inside the library: the test cannot go on with it.
            TerminateThread(thread, 0);
            CloseHandle(thread);
            library_ = nullptr;
            return kHung;
        }
        CloseHandle(thread);
        return call.status;
    }

    // Runs the window's messages until `done` holds or the time is up.
    template <typename Done>
    bool PumpUntil(Done done, DWORD timeoutMs = kTimeoutMs) {
        for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs;) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (done()) return true;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return done();
    }

    std::vector<Notification> Of(UINT message) const {
        std::vector<Notification> found;
        for (const Notification& n : received_) {
            if (n.message == message) found.push_back(n);
        }
        return found;
    }
    std::string Characters() const {
        std::string text;
        for (const Notification& n : Of(pskcore::kReceivedChar)) text += static_cast<char>(n.wParam);
        return text;
    }
    std::vector<int32_t> Statuses() const {
        std::vector<int32_t> codes;
        for (const Notification& n : Of(pskcore::kStatus)) codes.push_back(static_cast<int32_t>(n.wParam));
        return codes;
    }
    bool StatusSeen(int32_t code, size_t times = 1) const {
        const std::vector<int32_t> codes = Statuses();
        return static_cast<size_t>(std::count(codes.begin(), codes.end(), code)) >= times;
    }

    TempDir dir_;
    HWND window_ = nullptr;
    HMODULE library_ = nullptr;
    std::vector<Notification> received_;
};
}  // namespace tolmira::testing
