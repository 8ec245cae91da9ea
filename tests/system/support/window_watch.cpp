#include "tests/system/support/window_watch.h"

#include <sstream>
#include <string>

namespace tolmira::testing {

WindowWatch::WindowWatch(StagedModule& module, HWND window) : module_(module) {
    module_.Add(TOLMIRA_WINDOW_WATCH_DLL, kWindowWatchLibrary);
    // The platform loads the library by this path into the watched process as well.
    library_ = LoadLibraryA(module_.PathOf(kWindowWatchLibrary).c_str());
    if (!library_) return;
    auto procedure = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library_, "WatchWindowDestroy")));
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (procedure && thread) hook_ = SetWindowsHookExA(WH_CBT, procedure, library_, thread);
}

WindowWatch::~WindowWatch() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (library_) FreeLibrary(library_);
}

std::vector<HWND> WindowWatch::Destroyed() const {
    std::istringstream log(module_.ReadText(kWindowWatchLog));
    std::vector<HWND> windows;
    for (unsigned long handle = 0; log >> handle;) windows.push_back(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle)));
    return windows;
}

}  // namespace tolmira::testing
