#include "tests/system/support/engine_routines_fixture.h"

#include <filesystem>

#include "tests/system/support/staged_module.h"

namespace tolmira::testing {
namespace {

std::vector<Notification>* g_received = nullptr;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= pskcore::kReceiveFrequency && message <= pskcore::kUnused2 && g_received) {
        g_received->push_back({message, wParam, lParam, GetTickCount()});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

OpenEngineRoutinesTest::OpenEngineRoutinesTest() {
    g_received = &received_;
    std::filesystem::copy_file(BuildPath(TOLMIRA_PSKCORE_OPEN_DLL), dir_.Path() / pskcore::kLibraryName);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "OpenEngineRoutinesTest";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("OpenEngineRoutinesTest", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
}

OpenEngineRoutinesTest::~OpenEngineRoutinesTest() {
    if (library_) {
        Routine<Void_t>(pskcore::kStopSoundCard)();
        FreeLibrary(library_);
    }
    DestroyWindow(window_);
    g_received = nullptr;
}

}  // namespace tolmira::testing
