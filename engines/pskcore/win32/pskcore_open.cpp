// The open PSKCore.dll: the eighteen routines Faralon calls, each a short step on the caller's
// thread that sets a value, reads the spectrum or hands work to the worker thread. The modem
// itself is the platform-free core; this file only binds it to the platform.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "common/pskcore_protocol.h"
#include "common/win32/win32_profile_store.h"
#include "engines/keying/win32/com_port_access.h"
#include "engines/pskcore/engine_options.h"
#include "engines/pskcore/engine_session.h"
#include "engines/pskcore/win32/engine_worker.h"

using namespace tolmira;
using namespace tolmira::pskcore;

namespace {

// Posts the engine's notifications to the window given to fnStartSoundCard.
class WindowNotifier final : public Notifier {
public:
    void SetWindow(HWND window) { window_.store(window); }
    void Notify(uint32_t message, int32_t wParam, int32_t lParam) override {
        if (HWND window = window_.load()) {
            PostMessageA(window, message, static_cast<WPARAM>(static_cast<uint32_t>(wParam)), static_cast<LPARAM>(lParam));
        }
    }

private:
    std::atomic<HWND> window_{nullptr};
};

struct Library {
    // fnStartSoundCard, fnStopSoundCard and fnSetComPort one at a time: a host may call them
    // from any thread, and two starts at once would each start a worker.
    std::mutex control;
    WindowNotifier notifier;
    ComPortAccess ports;
    PortKeyLine keyLine{ports};
    Session session{notifier, keyLine};
    EngineWorker worker{session, notifier};
    int32_t comPort = 0;
    int32_t pttMode = kPttNone;
};

HMODULE g_self = nullptr;
// Made on attach and deliberately never destroyed at process end: another thread may have died
// holding one of its locks then. Only the keying line is released there, without a lock.
Library* g_library = nullptr;

Library& Lib() {
    return *g_library;
}

// For the routines that allocate (text, a transmission's start and its closing Morse): a failure
// there stays in the library, as a non-zero result, instead of unwinding through the host's frames.
template <typename Work>
int32_t Guarded(Work work) {
    try {
        work();
        return 0;
    } catch (...) {
        return kStatusMemory;
    }
}

std::string LibraryFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(g_self, path, sizeof path);
    const std::string full(path, length);
    const size_t slash = full.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : full.substr(0, slash);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_self = instance;
        DisableThreadLibraryCalls(instance);
        g_library = new (std::nothrow) Library;
        return g_library != nullptr;
    }
    if (reason == DLL_PROCESS_DETACH && g_library) {
        g_library->keyLine.ReleaseAtExit();
        g_library->worker.SignalStop();
        // Unloaded by FreeLibrary (not at process end): the worker holds a reference to the
        // library while it runs, so none runs now and everything can go.
        if (!reserved) {
            delete g_library;
            g_library = nullptr;
        }
    }
    return TRUE;
}

int32_t __stdcall fnStartSoundCard(int32_t window, int32_t card, int32_t) {
    Library& lib = Lib();
    std::lock_guard guard(lib.control);
    lib.session.End();
    lib.worker.Stop();
    lib.notifier.SetWindow(reinterpret_cast<HWND>(static_cast<intptr_t>(window)));
    // Opening a source allocates and reads files; nothing of that may cross into the host.
    int32_t status = kStatusMemory;
    try {
        tolmira::Win32ProfileStore store;
        status = lib.worker.Start(card, ReadEngineOptions(store, LibraryFolder()));
    } catch (...) {
        lib.worker.Stop();
    }
    if (status != kStatusReceive) {
        lib.notifier.SetWindow(nullptr);
        return status;
    }
    lib.keyLine.Configure(lib.comPort, lib.pttMode);
    return status;
}

int32_t __stdcall fnStopSoundCard() {
    Library& lib = Lib();
    std::lock_guard guard(lib.control);
    lib.session.End();
    lib.worker.Stop();
    lib.keyLine.Release();
    lib.notifier.SetWindow(nullptr);
    return 0;
}

int32_t __stdcall fnSetRXFrequency(int32_t hz, int32_t searchRangeHz, int32_t) {
    Lib().session.SetReceiveFrequency(hz, searchRangeHz);
    return 0;
}

int32_t __stdcall fnSetRXPSKMode(int32_t mode, int32_t) {
    Lib().session.SetMode(mode);
    return 0;
}

int32_t __stdcall fnSetFFTMode(int32_t averaging, int32_t scaleTop, int32_t) {
    Lib().session.SetSpectrumMode(averaging, scaleTop);
    return 0;
}

int32_t __stdcall fnGetFFTData(int32_t* bins, int32_t first, int32_t last) {
    Lib().session.ReadSpectrum(bins, first, last);
    return 0;
}

int32_t __stdcall fnSetAFCLimit(int32_t hz, int32_t) {
    Lib().session.SetAfcLimit(hz);
    return 0;
}

int32_t __stdcall fnSetSquelchThreshold(int32_t threshold, int32_t, int32_t) {
    Lib().session.SetSquelch(threshold);
    return 0;
}

int32_t __stdcall fnSetTXFrequency(int32_t hz) {
    Lib().session.SetTransmitFrequency(hz);
    return 0;
}

int32_t __stdcall fnSetCWIDString(const char* text) {
    return Guarded([&] { Lib().session.SetCwId(text ? text : ""); });
}

int32_t __stdcall fnSetComPort(int32_t port, int32_t mode) {
    Library& lib = Lib();
    std::lock_guard guard(lib.control);
    lib.comPort = port;
    lib.pttMode = mode;
    if (lib.worker.Running()) lib.keyLine.Configure(port, mode);
    return 0;
}

int32_t __stdcall fnStartTX(int32_t) {
    return Guarded([] {
        Lib().session.StartTransmit();
        Lib().worker.Wake();
    });
}

int32_t __stdcall fnStopTX() {
    return Guarded([] { Lib().session.StopTransmit(); });
}

int32_t __stdcall fnAbortTX() {
    Lib().session.AbortTransmit();
    Lib().worker.Wake();
    return 0;
}

int32_t __stdcall fnClearTXBuffer() {
    Lib().session.ClearQueue();
    return 0;
}

int32_t __stdcall fnSendTXCharacter(int32_t code, int32_t) {
    return Guarded([&] { Lib().session.Queue(static_cast<uint8_t>(code)); });
}

int32_t __stdcall fnSendTXString(const char* text) {
    return Guarded([&] {
        if (text) Lib().session.Queue(std::string_view(text));
    });
}

int32_t __stdcall fnGetDLLVersion() {
    return TOLMIRA_PSKCORE_VERSION;
}

}  // extern "C"
