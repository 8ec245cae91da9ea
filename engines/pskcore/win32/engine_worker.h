// The library's worker thread: moves audio between the chosen source and the session, so that
// no routine does more on the caller's window thread than set a value or signal the worker.
//
// Sound card: records through a WaveRecorder, and while the session transmits plays its audio
// through a WavePlayer, opened for the transmission and closed once its last sample has been played.
// An output that stops taking audio ends the transmission (status 16) within a second; a
// recorder that stops delivering is reported (status 13) and reopened every second until it
// records again, which is reported as "RX Mode".
// File and band: the source is read at SPEED times real time; transmissions go to the OUTPUT file.
//
// Each start runs on a thread of its own with its devices in a WorkerRun that the thread shares:
// Stop waits a bounded time, and a thread held up in a frozen sound device is left to close its
// devices and end by itself. The thread holds its own reference to the library and leaves
// through FreeLibraryAndExitThread, so the library cannot be unloaded under it and DllMain never
// waits for it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "common/win32/kernel_handle.h"
#include "engines/pskcore/engine_options.h"
#include "engines/pskcore/engine_session.h"

namespace tolmira::pskcore {

struct WorkerRun;

class EngineWorker {
public:
    EngineWorker(Session& session, Notifier& notifier);
    ~EngineWorker();
    EngineWorker(const EngineWorker&) = delete;
    EngineWorker& operator=(const EngineWorker&) = delete;

    // Opens the source the options name (the card for the card source), begins the session and
    // starts the thread. Returns 0, or the status code that says why it could not.
    int32_t Start(int32_t card, const EngineOptions& options);
    // Asks the thread to stop and waits for it, at most kStopWaitMs.
    void Stop();
    // fnStartTX and fnAbortTX: act now, not at the next block.
    void Wake();
    // From DllMain: asks the thread to stop, without waiting.
    void SignalStop();
    bool Running() const { return run_ != nullptr; }

private:
    Session& session_;
    Notifier& notifier_;
    std::shared_ptr<WorkerRun> run_;
    KernelHandle thread_;
};

}  // namespace tolmira::pskcore
