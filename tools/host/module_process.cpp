/*
 * Starts or adopts a module's process and keeps its handle to ask whether it runs, wait for it or
 * end it. Its top-level windows are found by enumerating every window and keeping those the
 * process owns. The free functions read a window's title, text, state and child controls, and post
 * clicks or OK presses, so a test can drive dialogs of another process. WaitForWindow and
 * WaitForMessageBox poll through WaitUntil and give up early once the process has ended.
 */
#include "tools/host/module_process.h"

namespace tolmira::host {

namespace {

struct WindowSearch {
    DWORD pid;
    const char* title;
    const char* className;
    std::vector<HWND> found;
};

// Always returns TRUE so enumeration covers every window; the title must match exactly, the class
// in any letter case.
BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->pid) return TRUE;
    if (search->title && WindowTitle(window) != search->title) return TRUE;
    if (search->className) {
        char name[256] = {};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpiA(name, search->className) != 0) return TRUE;
    }
    search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> Search(DWORD pid, const char* title, const char* className) {
    WindowSearch search{pid, title, className, {}};
    // EnumWindows makes its callbacks before it returns, so the address of the local search stays
    // valid throughout.
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

bool ModuleProcess::Start(const std::string& exePath, const std::string& arguments, const std::string& workingDir) {
    std::string folder = workingDir.empty() ? exePath.substr(0, exePath.find_last_of("\\/")) : workingDir;
    // The path is quoted so a folder with blanks stays one argument; data() gives a writable
    // buffer because CreateProcessA may write into the command line.
    std::string commandLine = "\"" + exePath + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // No standard handles: under Wine a module would otherwise hold on to the caller's output,
    // and a shell reading the host tool's output would wait for the module to end.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info)) {
        return false;
    }
    // The thread handle is not needed; only the process handle is kept, owned by KernelHandle.
    CloseHandle(info.hThread);
    process_ = KernelHandle(info.hProcess);
    pid_ = info.dwProcessId;
    return true;
}

bool ModuleProcess::Attach(DWORD pid) {
    // The rights match later use: SYNCHRONIZE for the waits, query for ExitCode, terminate for
    // Kill.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
    if (!process) return false;
    process_ = KernelHandle(process);
    pid_ = pid;
    return true;
}

bool ModuleProcess::Running() const {
    // A zero-time wait reads the state without blocking: WAIT_TIMEOUT means the process is not
    // signalled, so it still runs.
    return process_.Valid() && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool ModuleProcess::WaitForExit(DWORD timeoutMs) const {
    return !process_.Valid() || WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

DWORD ModuleProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (process_.Valid()) GetExitCodeProcess(process_, &code);
    return code;
}

void ModuleProcess::Kill() {
    if (Running()) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, 5000);
    }
}

HWND ModuleProcess::FindWindowNow(const char* title, const char* className) const {
    std::vector<HWND> found = Search(pid_, title, className);
    return found.empty() ? nullptr : found.front();
}

HWND ModuleProcess::WaitForWindow(const char* title, DWORD timeoutMs, const char* className) const {
    HWND window = nullptr;
    // Stops as soon as the process has ended, returning null unless that last look found the
    // window; window keeps the result of the last look.
    WaitUntil([&] { return (window = FindWindowNow(title, className)) != nullptr || !Running(); }, timeoutMs);
    return window;
}

std::vector<HWND> ModuleProcess::TopLevelWindows() const {
    return Search(pid_, nullptr, nullptr);
}

std::string WindowText(HWND window) {
    char text[1024] = {};
    // WM_GETTEXT rather than GetWindowText: it also reads controls of another process.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    return text;
}

std::string WindowTitle(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

WindowState Inspect(HWND window) {
    WindowState state;
    if (!window || !IsWindow(window)) return state;
    state.exists = true;
    state.title = WindowTitle(window);
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    state.className = name;
    state.visible = IsWindowVisible(window) != FALSE;
    state.enabled = IsWindowEnabled(window) != FALSE;
    state.topmost = (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    GetWindowRect(window, &state.rect);
    return state;
}

HWND Control(HWND parent, int id) {
    return GetDlgItem(parent, id);
}

std::string ControlText(HWND parent, int id) {
    HWND control = Control(parent, id);
    return control ? WindowText(control) : std::string();
}

RECT ControlRect(HWND parent, int id) {
    RECT rect{};
    HWND control = Control(parent, id);
    if (!control) return rect;
    GetWindowRect(control, &rect);
    // The two corners are mapped together from screen to the parent's client coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND WaitForMessageBox(const ModuleProcess& process, const char* title, DWORD timeoutMs) {
    return process.WaitForWindow(title, timeoutMs, "#32770");
}

std::string MessageBoxText(HWND box) {
    return ControlText(box, 0xFFFF);
}

void ClickControl(HWND parent, int id) {
    RECT client{};
    GetClientRect(Control(parent, id), &client);
    // A client rectangle starts at 0,0, so half its right and bottom is the centre: an 80 by 24
    // control is clicked at 40,12.
    ClickControlAt(parent, id, client.right / 2, client.bottom / 2);
}

void ClickControlAt(HWND parent, int id, int xPx, int yPx) {
    HWND control = Control(parent, id);
    LPARAM at = MAKELPARAM(xPx, yPx);
    // Posted rather than sent, so this returns before the control handles the click.
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(control, WM_LBUTTONUP, 0, at);
}

void PressOk(HWND box) {
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}  // namespace tolmira::host
