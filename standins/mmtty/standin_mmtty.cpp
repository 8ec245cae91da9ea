// The stand-in mmtty (see standin_mmtty.h for how to steer it and what it records).
#include "standins/mmtty/standin_mmtty.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/mmtty_protocol.h"
#include "standins/mmtty/live_reception.h"

namespace {

using namespace tolmira;
using namespace tolmira::standin;

constexpr UINT_PTR kLingerTimer = 1;
constexpr UINT_PTR kLiveTimer = 2;

// All of the process's state, shared by WinMain and the window procedure; windows[0] is the first
// window, and windows[1] is the second once it is opened.
struct StandIn {
    std::string folder;
    UINT mmttyMessage = 0;
    HWND host = nullptr;  // Mirevan's window from -h
    HINSTANCE instance = nullptr;
    HWND windows[2] = {};
    std::optional<LiveReception> live;  // set in live mode
    bool ignoreExit = false;
    bool liveStarted = false;
};

StandIn g_standIn;

// The exe's path up to its last backslash, where the control and record files lie; a path without
// a backslash is kept whole, as substr with npos takes everything.
std::string OwnFolder() {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string full(path, length);
    return full.substr(0, full.find_last_of('\\'));
}

// Each line is opened, appended and closed at once, so it is on disk even if the process then ends
// through ExitProcess; a line whose file cannot be opened is dropped.
void Record(const std::string& line) {
    std::string path = g_standIn.folder + "\\" + kRecordFile;
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

// Any window other than the second, the first included, counts as window 1.
int WindowIndex(HWND window) {
    return window == g_standIn.windows[1] ? 2 : 1;
}

// The window's handle goes in lParam, so Mirevan learns which window to post to.
void Announce(HWND window) {
    PostMessageA(g_standIn.host, g_standIn.mmttyMessage, mmtty::kNoteAnnounce, reinterpret_cast<LPARAM>(window));
}

HWND OpenWindow(int index) {
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, mmtty::kWindowClass, "MMTTY stand-in", WS_OVERLAPPEDWINDOW, 0, 0,
                                  200, 100, nullptr, nullptr, g_standIn.instance, nullptr);
    // index is 1 or 2; the handle is stored and recorded even when creation failed and it is null.
    g_standIn.windows[index - 1] = window;
    Record("window " + std::to_string(index) + " " + std::to_string(reinterpret_cast<uintptr_t>(window)));
    return window;
}

void Notify(const std::vector<Notification>& notifications) {
    for (const Notification& note : notifications) {
        PostMessageA(g_standIn.host, g_standIn.mmttyMessage, note.code, note.value);
    }
}

// Reception starts when Mirevan greets, so no text piles up while it is still starting.
void StartLive(HWND window) {
    // Only in live mode, and only once: a repeated greeting starts nothing new.
    if (!g_standIn.live || g_standIn.liveStarted) return;
    g_standIn.liveStarted = true;
    Record("live " + std::to_string(g_standIn.live->CharsPerSecond()));
    Notify(g_standIn.live->Start(GetTickCount()));
    SetTimer(window, kLiveTimer, g_standIn.live->TickMs(), nullptr);
}

void OnMmttyMessage(HWND window, WPARAM wParam, LPARAM lParam) {
    // Every message is recorded before it is acted on, with lParam as a signed number.
    Record("message " + std::to_string(WindowIndex(window)) + " " + std::to_string(wParam) + " " +
           std::to_string(static_cast<long>(lParam)));
    if (wParam == mmtty::kGreeting) StartLive(window);
    // With IGNOREEXIT set the exit is only recorded; otherwise the live timers of both windows
    // stop, so no text follows the exit, and the linger timer starts.
    if (wParam == mmtty::kExit && !g_standIn.ignoreExit) {
        for (HWND own : g_standIn.windows) {
            if (own) KillTimer(own, kLiveTimer);
        }
        SetTimer(window, kLingerTimer, kLingerMs, nullptr);
    }
}

void OnTimer(WPARAM timer) {
    // The quit ends the message loop in WinMain, which then returns 0.
    if (timer == kLingerTimer) PostQuitMessage(0);
    if (timer == kLiveTimer && g_standIn.live) Notify(g_standIn.live->Due(GetTickCount()));
}

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The registered number is known only at run time, so it cannot be a case label and is checked
    // before the switch.
    if (message == g_standIn.mmttyMessage) {
        OnMmttyMessage(window, wParam, lParam);
        return 0;
    }
    switch (message) {
        case kControlNotify:
            PostMessageA(g_standIn.host, g_standIn.mmttyMessage, wParam, lParam);
            return 0;
        case kControlNotifyOther:
            PostMessageA(g_standIn.host, kOtherMessage, wParam, lParam);
            return 0;
        case kControlSecondWindow:
            if (!g_standIn.windows[1]) Announce(OpenWindow(2));
            return 0;
        case kControlVanish:
            ExitProcess(0);
        case WM_TIMER:
            OnTimer(wParam);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

// "mmtty -s -h2F04A": the option is the word starting with "-" other than "-h...".
void ParseCommandLine(const std::string& commandLine, std::string& option, uintptr_t& host) {
    std::istringstream words(commandLine);
    std::string word;
    words >> word;  // the program
    while (words >> word) {
        // Only "-h" with at least one more character names the host, read as hex: "-h2F04A" gives
        // 0x2F04A, which is 192586. A bare "-h" falls through and becomes the option, and among
        // several options the last one wins.
        if (word.size() > 2 && word.compare(0, 2, "-h") == 0) {
            host = std::strtoul(word.c_str() + 2, nullptr, 16);
        } else if (!word.empty() && word[0] == '-') {
            option = word;
        }
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    g_standIn.folder = OwnFolder();
    g_standIn.instance = instance;
    std::string commandLine = GetCommandLineA();
    STARTUPINFOA startup{};
    GetStartupInfoA(&startup);
    Record("pid " + std::to_string(GetCurrentProcessId()));
    Record("commandline " + commandLine);
    Record("show " + std::to_string((startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1));

    std::string option;
    uintptr_t host = 0;
    ParseCommandLine(commandLine, option, host);
    Record("option " + option);
    Record("host " + std::to_string(host));
    if (!host) return 3;  // nobody to talk to
    g_standIn.host = reinterpret_cast<HWND>(host);

    std::string control = g_standIn.folder + "\\" + kMmttyControlFile;
    // Read as signed: the platform hands a negative value back as a huge unsigned one.
    const int delayMs = std::clamp(static_cast<int>(GetPrivateProfileIntA(kMmttyControlSection, kWindowDelayKey, 0,
                                                                          control.c_str())),
                                   0, kMaxWindowDelayMs);
    // Only exactly 1 ignores the exit, while for ANNOUNCE any value but 0 announces.
    g_standIn.ignoreExit = GetPrivateProfileIntA(kMmttyControlSection, kIgnoreExitKey, 0, control.c_str()) == 1;
    bool announce = GetPrivateProfileIntA(kMmttyControlSection, kAnnounceKey, 1, control.c_str()) != 0;
    if (GetPrivateProfileIntA(kMmttyControlSection, kMmttyLiveKey, 0, control.c_str()) == 1) {
        // A negative CHARSPERSECOND arrives here as a negative int, which LiveReception turns into
        // its default.
        g_standIn.live.emplace(static_cast<int>(GetPrivateProfileIntA(
            kMmttyControlSection, kCharsPerSecondKey, LiveReception::kDefaultCharsPerSecond, control.c_str())));
    }

    // RegisterWindowMessageA gives every process the same number for one name, so this matches the
    // number Mirevan uses.
    g_standIn.mmttyMessage = RegisterWindowMessageA(mmtty::kMessageName);
    // The delay comes before the class and the window exist, so Mirevan's search finds no window
    // until the delay is over.
    if (delayMs > 0) Sleep(static_cast<DWORD>(delayMs));
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = StandInProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = mmtty::kWindowClass;
    RegisterClassA(&windowClass);
    // The window stays hidden: the show state is only recorded, so nothing appears on a desktop.
    HWND window = OpenWindow(1);
    if (!window) return 4;
    if (announce) Announce(window);

    MSG message;
    // GetMessageA's -1 on error ends the loop just as WM_QUIT's 0 does.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
