// mmtty.exe, the open RTTY program: reads its start line and settings, opens its window, tells
// Mirevan it is there, and runs until it is told to exit, its window is closed or the window it
// notifies has gone.
#include <windows.h>

#include "mmtty_protocol.h"
#include "program.h"
#include "win32_profile_store.h"

using namespace tolmira;
using namespace tolmira::mmtty;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    static Program program;
    program.instance = instance;
    program.folder = ModuleDirectory();

    StartLine start = ParseStartLine(GetCommandLineA());
    program.mode = start.mode;
    program.problem = start.problem;
    // A window that is not there (or no longer) is nobody to talk to: run on our own.
    HWND host = reinterpret_cast<HWND>(start.host);
    if (host && IsWindow(host)) program.host = host;

    Win32ProfileStore store;
    program.settings = ReadProgramSettings(store, program.folder + "\\" + kSettingsFile);
    if (program.mode.swapTones) program.settings.reverse = !program.settings.reverse;
    if (!TonesFit(program.settings.markHz, program.settings.shiftHz, program.settings.reverse)) {
        program.settings.reverse = !program.settings.reverse;
    }

    program.message = RegisterWindowMessageA(kMessageName);
    HWND window = CreateProgramWindow(program, show);
    if (!window) return 1;
    Notify(program, kNoteAnnounce, static_cast<int32_t>(reinterpret_cast<uintptr_t>(window)));

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
