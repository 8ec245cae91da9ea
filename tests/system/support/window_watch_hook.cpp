// window_watch.dll: a hook that a system test sets on a module's window thread to see, from
// outside, in which order the module destroys its windows. Each window the thread destroys is
// appended as one line (its handle in decimal) to "WindowWatch.log" beside this library, so a
// copy staged in a module's folder logs for that module alone.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "tests/system/support/window_watch_files.h"

namespace {

HMODULE g_self = nullptr;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_self = self;
    return TRUE;
}

// The path of a file beside this library.
bool Beside(const char* file, char (&path)[MAX_PATH]) {
    GetModuleFileNameA(g_self, path, MAX_PATH);
    char* name = std::strrchr(path, '\\');
    if (!name || static_cast<size_t>(name + 1 - path) + std::strlen(file) + 1 > MAX_PATH) return false;
    std::strcpy(name + 1, file);
    return true;
}

// For a test of a window the platform will not create: a non-zero answer refuses it.
extern "C" __attribute__((dllexport)) LRESULT CALLBACK RefuseWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        char path[MAX_PATH] = {};
        char refused[256] = {};
        if (Beside(tolmira::testing::kRefusedClassFile, path)) {
            if (FILE* file = std::fopen(path, "r")) {
                if (!std::fgets(refused, sizeof refused, file)) refused[0] = '\0';
                std::fclose(file);
            }
        }
        char name[256] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (refused[0] && std::strcmp(name, refused) == 0) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __attribute__((dllexport)) LRESULT CALLBACK WatchWindowDestroy(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND) {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(g_self, path, MAX_PATH);
        char* name = std::strrchr(path, '\\');
        if (name && static_cast<size_t>(name + 1 - path) + sizeof tolmira::testing::kWindowWatchLog <= MAX_PATH) {
            std::strcpy(name + 1, tolmira::testing::kWindowWatchLog);
            if (FILE* log = std::fopen(path, "a")) {
                std::fprintf(log, "%lu\n", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(wParam)));
                std::fclose(log);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
