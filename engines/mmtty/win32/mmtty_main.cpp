// mmtty.exe, the open RTTY program: reads its start line and settings, opens its window, tells
// Mirevan it is there, and runs until it is told to exit, its window is closed or the window it
// notifies has gone.
#include <windows.h>

#include "common/mmtty_protocol.h"
#include "common/win32/message_loop.h"
#include "common/win32/win32_profile_store.h"
#include "engines/mmtty/win32/program.h"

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
    const std::string settingsPath = program.folder + "\\" + kSettingsFile;
    ProgramSettings settings = ReadProgramSettings(store, settingsPath);
    if (program.problem.empty()) program.problem = SettingsFileProblem(settingsPath);
    // -u swaps the tones, unless the swapped pair would leave the band.
    if (program.mode.swapTones && TonesFit(settings.markHz, settings.shiftHz, !settings.reverse)) {
        settings.reverse = !settings.reverse;
    }
    program.station = std::make_unique<Station>(settings);
    program.tx.Configure(program.mode.transmitAllowed, static_cast<uint32_t>(settings.txTimeoutS) * 1000);

    program.message = RegisterWindowMessageA(kMessageName);
    HWND window = CreateProgramWindow(program, show);
    if (!window) return 1;
    Notify(program, kNoteAnnounce, static_cast<int32_t>(reinterpret_cast<uintptr_t>(window)));

    return RunMessageLoop([] { return program.ending; }, [] { EndProgram(program); });
}
