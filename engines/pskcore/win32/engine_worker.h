// The library's worker thread: moves audio between the chosen source and the session, so that
// no routine does more on the caller's window thread than set a value or signal the worker.
//
// Sound card: records through a WaveRecorder, and while the session transmits plays its audio
// through a WavePlayer, opened for the transmission and closed once its last sample has been played.
// File and band: the source is read at SPEED times real time; transmissions go to the OUTPUT file.
//
// The thread holds its own reference to the library and leaves through FreeLibraryAndExitThread,
// so the library cannot be unloaded under it and DllMain never waits for it.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine_options.h"
#include "engine_session.h"
#include "sample_source.h"
#include "wave_player.h"
#include "wave_recorder.h"

namespace tolmira::pskcore {

class EngineWorker {
public:
    EngineWorker(Session& session, Notifier& notifier);
    ~EngineWorker();
    EngineWorker(const EngineWorker&) = delete;
    EngineWorker& operator=(const EngineWorker&) = delete;

    // Opens the source the options name (the card for the card source), begins the session and
    // starts the thread. Returns 0, or the status code that says why it could not.
    int32_t Start(int32_t card, const EngineOptions& options);
    // Stops the thread, waits for it and closes the devices.
    void Stop();
    // fnStartTX and fnAbortTX: act now, not at the next block.
    void Wake();
    // From DllMain: asks the thread to stop, without waiting.
    void SignalStop();
    bool Running() const { return thread_ != nullptr; }

private:
    static DWORD WINAPI ThreadMain(void* self);
    void CardLoop();
    void PacedLoop();
    void ServeCardOutput(WavePlayer& output);
    int32_t OpenFileSource(const EngineOptions& options);

    Session& session_;
    Notifier& notifier_;
    HANDLE stop_ = nullptr;
    HANDLE wake_ = nullptr;
    HANDLE thread_ = nullptr;

    int32_t card_ = -1;
    bool useCard_ = true;
    int speed_ = 1;
    std::string outputPath_;
    WaveRecorder input_{8, 512};  // 64 ms buffers
    std::unique_ptr<audio::SampleSource> source_;
};

}  // namespace tolmira::pskcore
