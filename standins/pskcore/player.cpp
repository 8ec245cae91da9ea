#include "player.h"

#include <deque>
#include <mutex>
#include <utility>

namespace tolmira::standin {
namespace {

struct Job {
    HWND window = nullptr;
    PlayScript script;
    HANDLE stop = nullptr;  // manual-reset event
    HMODULE libraryReference = nullptr;
};

constexpr DWORD kStopWaitMs = 5000;

HANDLE g_thread = nullptr;
HANDLE g_stop = nullptr;

// Frames posted and not yet fetched, oldest first; shared by the player thread and the
// thread that calls fnGetFFTData.
std::mutex g_framesLock;
std::deque<std::shared_ptr<const Spectrum>> g_frames;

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

DWORD WINAPI PlayerThread(void* argument) {
    Job* job = static_cast<Job*>(argument);
    Play(*job);
    HMODULE reference = job->libraryReference;
    delete job;
    FreeLibraryAndExitThread(reference, 0);
}

}  // namespace

void StartPlayer(HWND window, PlayScript script) {
    StopPlayer();
    if (script.steps.empty()) return;
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HMODULE reference = nullptr;
    if (!stop || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                     reinterpret_cast<LPCSTR>(&PlayerThread), &reference)) {
        if (stop) CloseHandle(stop);
        return;
    }
    Job* job = new Job{window, std::move(script), stop, reference};
    HANDLE thread = CreateThread(nullptr, 0, PlayerThread, job, 0, nullptr);
    if (!thread) {
        delete job;
        FreeLibrary(reference);
        CloseHandle(stop);
        return;
    }
    g_thread = thread;
    g_stop = stop;
}

void StopPlayer() {
    if (g_thread) {
        SetEvent(g_stop);
        // A player that does not end in time is left to the process's end with its handles:
        // closing the event under it would let it post on.
        if (WaitForSingleObject(g_thread, kStopWaitMs) == WAIT_OBJECT_0) {
            CloseHandle(g_thread);
            CloseHandle(g_stop);
        }
        g_thread = nullptr;
        g_stop = nullptr;
    }
    std::lock_guard<std::mutex> lock(g_framesLock);
    g_frames.clear();
}

void SignalPlayerStop() {
    if (g_stop) SetEvent(g_stop);
}

std::shared_ptr<const Spectrum> TakeFrameSpectrum() {
    std::lock_guard<std::mutex> lock(g_framesLock);
    if (g_frames.empty()) return nullptr;
    std::shared_ptr<const Spectrum> oldest = std::move(g_frames.front());
    g_frames.pop_front();
    return oldest;
}

}  // namespace tolmira::standin
