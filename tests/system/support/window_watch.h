// Watching from a test in which order a module's thread destroys its windows: the test stages
// window_watch.dll in the module's folder and sets its hook on the module's window thread.
#pragma once

#include <windows.h>

#include <vector>

#include "tests/system/support/staged_module.h"
#include "tests/system/support/window_watch_files.h"

namespace tolmira::testing {

class WindowWatch {
public:
    // Stages the library in the module's folder and hooks the thread that owns `window`.
    WindowWatch(StagedModule& module, HWND window);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool Watching() const { return hook_ != nullptr; }
    // The windows destroyed so far, in order.
    std::vector<HWND> Destroyed() const;

private:
    StagedModule& module_;
    HMODULE library_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace tolmira::testing
