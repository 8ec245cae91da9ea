#include "standins/pskcore/player.h"

#include <deque>
#include <optional>
#include <mutex>
#include <utility>

#include "common/win32/kernel_handle.h"

namespace tolmira::standin {
namespace {

struct Job {
    HWND window = nullptr;
    PlayScript script;
    bool live = false;      // run g_live instead of the script
    HANDLE stop = nullptr;  // manual-reset event
    HMODULE libraryReference = nullptr;
};

constexpr DWORD kStopWaitMs = 5000;

KernelHandle g_thread;
KernelHandle g_stop;

// Frames posted and not yet fetched, oldest first; shared by the player thread and the
// thread that calls fnGetFFTData.
std::mutex g_framesLock;
std::deque<std::shared_ptr<const Spectrum>> g_frames;

// The live band running, if any, and where the engine was last tuned; shared by the worker and
// the thread that calls the engine's routines.
std::mutex g_liveLock;
std::optional<LiveBand> g_live;
int32_t g_tunedHz = 1500;
int32_t g_searchRangeHz = 50;

// A frame's spectrum is queued before its notification is posted, so the fetch it causes
// always finds it; a notification that cannot be posted takes its spectrum back.
void Post(const Job& job, const PlayStep& step) {
    std::lock_guard<std::mutex> lock(g_framesLock);
    if (step.spectrum) g_frames.push_back(step.spectrum);
    if (!PostMessageA(job.window, step.message, static_cast<WPARAM>(step.wParam), static_cast<LPARAM>(step.lParam)) &&
        step.spectrum) {
        g_frames.pop_back();
    }
}

// True when asked to stop during the pause.
bool Pause(const Job& job, uint32_t ms) {
    return WaitForSingleObject(job.stop, ms) == WAIT_OBJECT_0;
}

void Play(const Job& job) {
    const std::vector<PlayStep>& steps = job.script.steps;
    bool pausedThisPass = false;
    for (size_t at = 0; at < steps.size();) {
        if (WaitForSingleObject(job.stop, 0) == WAIT_OBJECT_0) return;
        const PlayStep& step = steps[at++];
        switch (step.kind) {
            case PlayStep::Kind::Notify:
                Post(job, step);
                break;
            case PlayStep::Kind::Pause:
                if (Pause(job, step.pauseMs)) return;
                pausedThisPass = pausedThisPass || step.pauseMs > 0;
                break;
            case PlayStep::Kind::Loop:
                if (!pausedThisPass && Pause(job, kMinimumLoopPauseMs)) return;
                pausedThisPass = false;
                at = 0;
                break;
        }
    }
}

void PostNotification(const Job& job, uint32_t message, int32_t wParam, int32_t lParam = 0,
                      std::shared_ptr<const Spectrum> spectrum = nullptr) {
    PlayStep step;
    step.message = message;
    step.wParam = wParam;
    step.lParam = lParam;
    step.spectrum = std::move(spectrum);
    Post(job, step);
}

// One frame every kLiveFrameMs, advanced by the time that really passed, so a slow window
// thread slows the frames but not the band.
void PlayLive(const Job& job) {
    DWORD last = GetTickCount();
    for (;;) {
        const DWORD now = GetTickCount();
        LiveFrame frame;
        {
            std::lock_guard<std::mutex> lock(g_liveLock);
            if (!g_live) return;
            frame = g_live->Advance(now - last);
        }
        last = now;
        for (int32_t status : frame.statuses) PostNotification(job, pskcore::kStatus, status);
        PostNotification(job, pskcore::kReceiveFrequency, frame.receiveHz, frame.level,
                         std::make_shared<const Spectrum>(std::move(frame.spectrum)));
        for (int32_t code : frame.characters) PostNotification(job, pskcore::kReceivedChar, code);
        if (Pause(job, kLiveFrameMs)) return;
    }
}

DWORD WINAPI PlayerThread(void* argument) {
    Job* job = static_cast<Job*>(argument);
    if (job->live) {
        PlayLive(*job);
    } else {
        Play(*job);
    }
    HMODULE reference = job->libraryReference;
    delete job;
    FreeLibraryAndExitThread(reference, 0);
}

// Starts the worker thread for a job whose script or live band is in place.
void StartJob(HWND window, PlayScript script, bool live) {
    KernelHandle stop(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HMODULE reference = nullptr;
    if (!stop.Valid() || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                             reinterpret_cast<LPCSTR>(&PlayerThread), &reference)) {
        return;
    }
    Job* job = new Job{window, std::move(script), live, stop, reference};
    KernelHandle thread(CreateThread(nullptr, 0, PlayerThread, job, 0, nullptr));
    if (!thread.Valid()) {
        delete job;
        FreeLibrary(reference);
        return;
    }
    g_thread = std::move(thread);
    g_stop = std::move(stop);
}

}  // namespace

void StartPlayer(HWND window, PlayScript script) {
    StopPlayer();
    if (script.steps.empty()) return;
    StartJob(window, std::move(script), false);
}

void StartLiveBand(HWND window, LiveBand band) {
    StopPlayer();
    {
        std::lock_guard<std::mutex> lock(g_liveLock);
        g_live.emplace(std::move(band));
        g_live->Tune(g_tunedHz, g_searchRangeHz);
    }
    StartJob(window, PlayScript{}, true);
}

void TuneLiveBand(int32_t hz, int32_t searchRangeHz) {
    std::lock_guard<std::mutex> lock(g_liveLock);
    g_tunedHz = hz;
    g_searchRangeHz = searchRangeHz;
    if (g_live) g_live->Tune(hz, searchRangeHz);
}

void TransmitLiveBand(bool transmitting) {
    std::lock_guard<std::mutex> lock(g_liveLock);
    if (!g_live) return;
    if (transmitting) {
        g_live->StartTransmit();
    } else {
        g_live->StopTransmit();
    }
}

void StopPlayer() {
    if (g_thread.Valid()) {
        SetEvent(g_stop);
        // A player that does not end in time is left to the process's end with its handles:
        // closing the event under it would let it post on.
        if (WaitForSingleObject(g_thread, kStopWaitMs) != WAIT_OBJECT_0) {
            g_thread.Abandon();
            g_stop.Abandon();
        }
        g_thread.Close();
        g_stop.Close();
    }
    {
        std::lock_guard<std::mutex> lock(g_liveLock);
        g_live.reset();
    }
    std::lock_guard<std::mutex> lock(g_framesLock);
    g_frames.clear();
}

void SignalPlayerStop() {
    if (g_stop.Valid()) SetEvent(g_stop);
}

std::shared_ptr<const Spectrum> TakeFrameSpectrum() {
    std::lock_guard<std::mutex> lock(g_framesLock);
    if (g_frames.empty()) return nullptr;
    std::shared_ptr<const Spectrum> oldest = std::move(g_frames.front());
    g_frames.pop_front();
    return oldest;
}

}  // namespace tolmira::standin
