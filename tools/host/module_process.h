// Starting a module and watching its windows from outside, as the host terminal does.
// Every lookup is by process, so two modules (both own a "DummyForm") can run at once.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/kernel_handle.h"

namespace tolmira::host {

class ModuleProcess {
public:
    // Starts the program with its own folder as working directory unless another is given.
    // False if it cannot start.
    bool Start(const std::string& exePath, const std::string& arguments = "", const std::string& workingDir = "");
    // Adopts a process that is already running.
    bool Attach(DWORD pid);

    DWORD Pid() const { return pid_; }
    bool Running() const;
    // True when the process has ended within the time.
    bool WaitForExit(DWORD timeoutMs) const;
    DWORD ExitCode() const;
    void Kill();

    // The process's top-level window with this title (or any title when null), polled for
    // up to timeoutMs. Null when none appears.
    HWND WaitForWindow(const char* title, DWORD timeoutMs, const char* className = nullptr) const;
    HWND FindWindowNow(const char* title, const char* className = nullptr) const;
    std::vector<HWND> TopLevelWindows() const;

private:
    KernelHandle process_;
    DWORD pid_ = 0;
};

struct WindowState {
    bool exists = false;
    std::string title;
    std::string className;
    bool visible = false;
    bool enabled = false;
    bool topmost = false;
    RECT rect{};  // screen coordinates
};

WindowState Inspect(HWND window);
// The text the window answers to WM_GETTEXT: what a label or button of another process shows.
std::string WindowText(HWND window);
// The title the platform keeps for a top-level window, read without asking the window: also
// right for a window whose procedure answers nothing, like a module's command window.
std::string WindowTitle(HWND window);
// Child control by its ID; null when missing.
HWND Control(HWND parent, int id);
std::string ControlText(HWND parent, int id);
// A control's place in its parent's client coordinates.
RECT ControlRect(HWND parent, int id);
// A left mouse click (button down and up) at the centre of a control, posted to it.
void ClickControl(HWND parent, int id);
// The same at pixel (xPx, yPx) of the control's client area.
void ClickControlAt(HWND parent, int id, int xPx, int yPx);

// The message box (#32770) of a process with this title, its text, and a press on OK.
HWND WaitForMessageBox(const ModuleProcess& process, const char* title, DWORD timeoutMs);
std::string MessageBoxText(HWND box);
void PressOk(HWND box);

// Polls a condition every 20 ms until it holds or the time is up. Most conditions read the
// exchange file, and every read is a whole read of the file: polled faster, the host takes a
// core's worth of time from the programs it watches, the sound threads among them.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(20);
    }
}

// Polls a condition as WaitUntil does, for "nothing more happens" checks: true when it held
// for the whole periodMs, false the moment it does not.
template <typename Condition>
bool HoldsFor(Condition condition, DWORD periodMs) {
    return !WaitUntil([&] { return !condition(); }, periodMs);
}

}  // namespace tolmira::host
