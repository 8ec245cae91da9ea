// tolmira-host: plays the host terminal from a command line, for people trying the modules
// by hand and for the demo. Run it under Wine beside the modules; see README.md.
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/exchange_file.h"
#include "common/win32/win32_profile_store.h"
#include "tools/host/host_commands.h"
#include "tools/host/module_process.h"
#include "tools/host/ring_follower.h"
#include "tools/host/screen_capture.h"

using namespace tolmira;
using namespace tolmira::host;

namespace {

// Longest wait or follow: a day, well inside the milliseconds a DWORD holds.
constexpr int64_t kMaxSeconds = 86400;

// Prints every verb to stderr and returns 2, the same code main gives for a BadArgument; Run falls
// through to it for an unknown verb and for a known verb with the wrong count of arguments.
int Usage() {
    std::fputs(
        "usage: tolmira-host COMMAND ...\n"
        "  start EXE                       start a module from its folder, print its process id\n"
        "  post PID COMMAND [WPARAM [LPARAM]]  post a command (name or number) to the module's DummyForm\n"
        "  postclass CLASS MESSAGE [WPARAM [LPARAM]]  post a message number to a top-level window of that class\n"
        "  get DIR SECTION KEY             print a value of DIR\\TOLMIRA.INI\n"
        "  set DIR SECTION KEY VALUE       write a value of DIR\\TOLMIRA.INI\n"
        "  follow DIR SECONDS              print received characters from the ring as they arrive\n"
        "  windows PID                     list the module's top-level windows\n"
        "  controls PID TITLE              list the controls of the module's window with that title\n"
        "  click PID TITLE ID [X Y]        click a control of that window (at its centre or at pixel X,Y)\n"
        "  capture PID TITLE FILE          save that window's client area as it shows on the screen (BMP)\n"
        "  answer PID TITLE                print a message box's text and press its OK button\n"
        "  wait PID SECONDS                wait for the module to end (exit 0 if it did)\n"
        "  commands                        list the command names\n",
        stderr);
    return 2;
}

// Thrown by the argument readers below: the words for the user, and the usage exit code.
struct BadArgument {
    // The whole sentence for the user; main prints it after "tolmira-host: ".
    std::string message;
};

// Returns ParseNumber's value when it gives one; otherwise throws a BadArgument naming what and
// both limits, e.g. for ProcessId "PID must be a number from 1 to 4294967295 (decimal, or
// hexadecimal after 0x), not 'x'".
int64_t Number(const char* text, const char* what, int64_t min, int64_t max) {
    if (std::optional<int64_t> value = ParseNumber(text, min, max)) return *value;
    throw BadArgument{std::string(what) + " must be a number from " + std::to_string(min) + " to " +
                      std::to_string(max) + " (decimal, or hexadecimal after 0x), not '" + text + "'"};
}

DWORD ProcessId(const char* text) {
    // The lower limit 1 keeps zero out, and the upper limit UINT32_MAX fits a DWORD, so the cast
    // loses nothing.
    return static_cast<DWORD>(Number(text, "PID", 1, UINT32_MAX));
}

// wParam and lParam: any 32-bit pattern, as signed or unsigned number.
WPARAM MessageParam(const std::vector<const char*>& args, size_t index, const char* what) {
    // A parameter left off the command line posts as 0.
    if (index >= args.size()) return 0;
    // Accepting INT32_MIN..UINT32_MAX lets the user type a pattern signed or unsigned: -1 goes
    // through uint32_t to 0xFFFFFFFF, the same as typing 0xFFFFFFFF, and that 32-bit pattern is
    // then zero-extended into WPARAM.
    return static_cast<WPARAM>(static_cast<uint32_t>(Number(args[index], what, INT32_MIN, UINT32_MAX)));
}

std::string Directory(const char* dir) {
    // Drops every trailing backslash or slash, so "C:\mods\" and "C:\mods/" both give "C:\mods"; a
    // folder typed only as separators comes out empty.
    std::string path = dir;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

int Post(DWORD pid, const char* command, WPARAM wParam, LPARAM lParam) {
    // The command name is resolved before any process is touched, so a misspelt name exits 2 even
    // when the PID is wrong too.
    auto message = CommandNumber(command);
    if (!message) {
        std::fprintf(stderr, "unknown command '%s' (see 'tolmira-host commands')\n", command);
        return 2;
    }
    ModuleProcess module;
    if (!module.Attach(pid)) {
        std::fprintf(stderr, "no process %lu\n", static_cast<unsigned long>(pid));
        return 1;
    }
    // Waits up to 5000 ms for the window rather than looking once; when PostMessageA fails
    // afterwards, the same "no window" message is printed as for a missing window.
    HWND target = module.WaitForWindow(kCommandWindowTitle, 5000);
    if (!target || !PostMessageA(target, *message, wParam, lParam)) {
        std::fprintf(stderr, "process %lu has no %s window\n", static_cast<unsigned long>(pid), kCommandWindowTitle);
        return 1;
    }
    return 0;
}

// For steering a module's partner program (the stand-in mmtty, for one) by hand.
int PostToClass(const char* className, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null title matches any title, so when several top-level windows share the class, the
    // message goes only to the one FindWindowA returns.
    HWND target = FindWindowA(className, nullptr);
    if (!target || !PostMessageA(target, message, wParam, lParam)) {
        std::fprintf(stderr, "no window of class %s\n", className);
        return 1;
    }
    return 0;
}

int Follow(const std::string& dir, long seconds) {
    Win32ProfileStore store;
    ExchangeFile exchange(store, dir);
    RingFollower follower(exchange);
    // Called before the clock starts; only what Poll returns afterwards is printed.
    follower.SkipExisting();
    DWORD start = GetTickCount();
    // The unsigned subtraction stays right even when GetTickCount wraps, and the limit stays
    // inside a DWORD: at most 86400 s gives 86,400,000 ms. With 0 seconds the loop never runs and
    // nothing is printed.
    while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000) {
        for (int32_t code : follower.Poll()) {
            if (code == 13) continue;  // a line ends with CR LF; print LF alone
            // A code outside 0..255 prints as '?', while 10 prints as a newline because the 13
            // before it was skipped.
            std::putchar(code >= 0 && code < 256 ? code : '?');
        }
        // Flushed on every pass so that characters show at once even when stdout goes to a pipe,
        // then polled again after 50 ms.
        std::fflush(stdout);
        Sleep(50);
    }
    return 0;
}

int Windows(DWORD pid) {
    ModuleProcess module;
    // A process that cannot be attached gives exit 1 with nothing printed.
    if (!module.Attach(pid)) return 1;
    for (HWND window : module.TopLevelWindows()) {
        WindowState state = Inspect(window);
        // Sizes are right minus left and bottom minus top of the rectangle Inspect reports.
        std::printf("%p  \"%s\"  class %s  %s%s  at %ld,%ld size %ldx%ld\n", static_cast<void*>(window),
                    WindowTitle(window).c_str(), state.className.c_str(), state.visible ? "visible" : "hidden",
                    state.topmost ? " topmost" : "", state.rect.left, state.rect.top,
                    state.rect.right - state.rect.left, state.rect.bottom - state.rect.top);
    }
    return 0;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM parent) {
    HWND window = reinterpret_cast<HWND>(parent);
    // EnumChildWindows also visits grandchildren, so anything whose parent is not the window
    // passed through LPARAM is skipped; returning TRUE lets the enumeration go on.
    if (GetParent(control) != window) return TRUE;  // only direct children
    WindowState state = Inspect(control);
    RECT place = ControlRect(window, GetDlgCtrlID(control));
    std::printf("%5d  %-18s \"%s\"  %s%s  at %ld,%ld size %ldx%ld\n", GetDlgCtrlID(control), state.className.c_str(),
                WindowText(control).c_str(), state.visible ? "visible" : "hidden", state.enabled ? "" : " disabled",
                place.left, place.top, place.right - place.left, place.bottom - place.top);
    return TRUE;
}

int Controls(DWORD pid, const char* title) {
    ModuleProcess module;
    if (!module.Attach(pid)) return 1;
    // Looks once without waiting, unlike click, capture and answer, which wait up to five seconds.
    HWND window = module.FindWindowNow(title);
    if (!window) {
        std::fprintf(stderr, "process %lu has no window \"%s\"\n", static_cast<unsigned long>(pid), title);
        return 1;
    }
    EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
    return 0;
}

// A window of the module by its title, waited for a little: a dialog the module was just told
// to open may not be there yet.
HWND ModuleWindow(ModuleProcess& module, DWORD pid, const char* title) {
    // Every failure prints its own message, so callers only return 1 on a null handle.
    if (!module.Attach(pid)) {
        std::fprintf(stderr, "no process %lu\n", static_cast<unsigned long>(pid));
        return nullptr;
    }
    HWND window = module.WaitForWindow(title, 5000);
    if (!window) std::fprintf(stderr, "process %lu has no window \"%s\"\n", static_cast<unsigned long>(pid), title);
    return window;
}

int Click(DWORD pid, const char* title, const char* idText, const std::vector<const char*>& at) {
    // The ID is read before any process is touched, so a bad ID exits 2 through BadArgument.
    const int id = static_cast<int>(Number(idText, "ID", 0, 0xFFFF));
    ModuleProcess module;
    HWND window = ModuleWindow(module, pid, title);
    if (!window) return 1;
    // Checked first so that a missing control is reported and exits 1 instead of clicking nothing.
    if (!Control(window, id)) {
        std::fprintf(stderr, "\"%s\" has no control %d\n", title, id);
        return 1;
    }
    // Run passes either no coordinates or exactly two, so at[1] exists whenever at is not empty.
    if (at.empty()) {
        ClickControl(window, id);
    } else {
        ClickControlAt(window, id, static_cast<int>(Number(at[0], "X", 0, 0x7FFF)),
                       static_cast<int>(Number(at[1], "Y", 0, 0x7FFF)));
    }
    return 0;
}

int Capture(DWORD pid, const char* title, const char* file) {
    ModuleProcess module;
    HWND window = ModuleWindow(module, pid, title);
    if (!window) return 1;
    const ScreenCapture shown = ScreenCapture::ClientArea(window);
    // An empty capture and a failed write give the same message and exit 1.
    if (shown.Empty() || !shown.SaveBmp(file)) {
        std::fprintf(stderr, "cannot save \"%s\" to %s\n", title, file);
        return 1;
    }
    return 0;
}

// The process exists but cannot be opened: nothing can be said about it.
int CannotOpen(DWORD pid) {
    // Nothing runs between the failed Attach and this call that the code shows resetting the
    // error, so the printed code is Attach's.
    std::fprintf(stderr, "cannot open process %lu (error %lu)\n", static_cast<unsigned long>(pid), GetLastError());
    return 1;
}

// A verb matches only with its exact argument count; anything else ends in Usage. Number throws
// BadArgument straight through to main.
int Run(const std::string& verb, const std::vector<const char*>& args) {
    if (verb == "commands") {
        for (const HostCommand& command : HostCommands()) {
            std::printf("%-15s %u  %s\n", command.name, command.message, command.meaning);
        }
        return 0;
    }
    if (verb == "start" && args.size() == 1) {
        ModuleProcess module;
        if (!module.Start(args[0])) {
            std::fprintf(stderr, "cannot start %s (error %lu)\n", args[0], GetLastError());
            return 1;
        }
        // The process id alone on stdout, so a script can capture it for the later verbs.
        std::printf("%lu\n", static_cast<unsigned long>(module.Pid()));
        return 0;
    }
    if (verb == "post" && args.size() >= 2 && args.size() <= 4) {
        return Post(ProcessId(args[0]), args[1], MessageParam(args, 2, "WPARAM"),
                    static_cast<LPARAM>(MessageParam(args, 3, "LPARAM")));
    }
    if (verb == "postclass" && args.size() >= 2 && args.size() <= 4) {
        // Unlike post, MESSAGE here must be a number; there is no name lookup.
        return PostToClass(args[0], static_cast<UINT>(Number(args[1], "MESSAGE", 0, UINT32_MAX)),
                           MessageParam(args, 2, "WPARAM"), static_cast<LPARAM>(MessageParam(args, 3, "LPARAM")));
    }
    if ((verb == "get" && args.size() == 3) || (verb == "set" && args.size() == 4)) {
        Win32ProfileStore store;
        ExchangeFile exchange(store, Directory(args[0]));
        if (verb == "set") {
            // A non-empty problem exits 2 before anything is written.
            if (std::string problem = ProfileEntryProblem(args[1], args[2], args[3]); !problem.empty()) {
                throw BadArgument{"cannot set: " + problem};
            }
            exchange.WriteIni(args[1], args[2], args[3]);
            // The write is checked after it is made; GetLastError is printed with the exchange
            // file's path.
            if (exchange.WriteFailed()) {
                std::fprintf(stderr, "cannot write %s (error %lu)\n", exchange.ExchangePath().c_str(), GetLastError());
                return 1;
            }
        } else {
            // A missing key prints an empty line, since "" is the default.
            std::puts(exchange.ReadIniString(args[1], args[2], "").c_str());
        }
        return 0;
    }
    if (verb == "follow" && args.size() == 2) {
        return Follow(Directory(args[0]), static_cast<long>(Number(args[1], "SECONDS", 0, kMaxSeconds)));
    }
    if (verb == "windows" && args.size() == 1) return Windows(ProcessId(args[0]));
    if (verb == "controls" && args.size() == 2) return Controls(ProcessId(args[0]), args[1]);
    if (verb == "click" && (args.size() == 3 || args.size() == 5)) {
        // The words after ID become at: empty for three arguments, X and Y for five.
        return Click(ProcessId(args[0]), args[1], args[2], {args.begin() + 3, args.end()});
    }
    if (verb == "capture" && args.size() == 3) return Capture(ProcessId(args[0]), args[1], args[2]);
    if (verb == "answer" && args.size() == 2) {
        ModuleProcess module;
        if (!module.Attach(ProcessId(args[0]))) return 1;
        // Waits up to 5000 ms for a box with that title; a missing box exits 1 without a message.
        HWND box = WaitForMessageBox(module, args[1], 5000);
        if (!box) return 1;
        // The text is printed before OK is pressed, while the box is still there to read.
        std::puts(MessageBoxText(box).c_str());
        PressOk(box);
        return 0;
    }
    if (verb == "wait" && args.size() == 2) {
        const DWORD pid = ProcessId(args[0]);
        const auto seconds = static_cast<DWORD>(Number(args[1], "SECONDS", 0, kMaxSeconds));
        ModuleProcess module;
        if (!module.Attach(pid)) {
            // Only a process id that names no process means the module has gone.
            return GetLastError() == ERROR_INVALID_PARAMETER ? 0 : CannotOpen(pid);
        }
        // seconds is at most 86400, so seconds * 1000 fits a DWORD; exit 0 only if the module
        // ended within that time.
        return module.WaitForExit(seconds * 1000) ? 0 : 1;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    // With no verb at all the usage is printed and the exit code is 2.
    if (argc < 2) return Usage();
    try {
        // The remaining words are handed over as pointers into argv, which live until main
        // returns.
        return Run(argv[1], std::vector<const char*>(argv + 2, argv + argc));
    } catch (const BadArgument& bad) {
        std::fprintf(stderr, "tolmira-host: %s\n", bad.message.c_str());
        return 2;
    }
}
