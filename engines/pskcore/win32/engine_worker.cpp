#include "engines/pskcore/win32/engine_worker.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/pskcore_protocol.h"
#include "common/sound_watch.h"
#include "common/win32/wave_player.h"
#include "common/win32/wave_recorder.h"
#include "engines/pump/sample_pacer.h"
#include "engines/pump/win32/card_pump.h"
#include "engines/pskcore/simulated_psk_band.h"
#include "engines/pskcore/wave_status.h"
#include "modems/audio/sample_source.h"
#include "modems/audio/wav_file.h"

namespace tolmira::pskcore {
namespace {

constexpr int kRateHz = psk31::kSampleRateHz;
constexpr size_t kPacedBlock = 256;      // 32 ms of audio
constexpr DWORD kPacedTickMs = 10;
constexpr uint32_t kPacedBurstMs = 1000;  // of the source's time: a second, or SPEED seconds
constexpr DWORD kCardWaitMs = 100;
constexpr size_t kOutputBuffers = 4;
constexpr size_t kOutputBufferSamples = 1024;  // 128 ms
// A thread normally ends within one turn of its loop; one held up longer is in a frozen device.
constexpr DWORD kStopWaitMs = 1000;
// The band's noise, about 38 dB below full scale: room for the stations above it.
constexpr double kBandNoiseRms = 400;
constexpr uint64_t kBandSeed = 31;

}  // namespace

// One start's thread state, shared by the worker and the thread until both have let go.
struct WorkerRun {
    WorkerRun(Session& s, Notifier& n)
        : session(s),
          notifier(n),
          stop(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          wake(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
    ~WorkerRun() { input.Close(); }
    WorkerRun(const WorkerRun&) = delete;
    WorkerRun& operator=(const WorkerRun&) = delete;

    int32_t OpenFileSource(const EngineOptions& options);
    bool Stopping() const { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }
    void CardLoop();
    void TakeInput(bool& faultShown);
    void ServeCardOutput(WavePlayer& output);
    void PacedLoop();

    Session& session;
    Notifier& notifier;
    const KernelHandle stop;
    const KernelHandle wake;
    int32_t card = -1;
    bool useCard = true;
    int speed = 1;
    std::string outputPath;
    WaveRecorder input{8, 512};  // 64 ms buffers
    std::unique_ptr<audio::SampleSource> source;
};

namespace {

DWORD WINAPI ThreadMain(void* param) {
    {
        auto* given = static_cast<std::shared_ptr<WorkerRun>*>(param);
        const std::shared_ptr<WorkerRun> run = std::move(*given);
        delete given;
        try {
            if (run->useCard) {
                run->CardLoop();
            } else {
                run->PacedLoop();
            }
        } catch (...) {
            // Nothing may leave the thread: an exception there would end the host's process. What
            // cannot go on (memory) ends the reception with a status the host shows, and never
            // leaves the transmitter keyed.
            if (run->session.OnAir()) {
                run->session.CutOff(kStatusMemory);
            } else {
                run->notifier.Notify(kStatus, kStatusMemory, 0);
            }
        }
        // Closed here, not by the caller of Stop: a frozen device holds up only this thread.
        run->input.Close();
        run->source.reset();
    }
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThreadMain), &module);
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace

EngineWorker::EngineWorker(Session& session, Notifier& notifier) : session_(session), notifier_(notifier) {}

EngineWorker::~EngineWorker() {
    Stop();
}

int32_t WorkerRun::OpenFileSource(const EngineOptions& options) {
    std::error_code error;
    if (options.inputPath.empty() || !std::filesystem::is_regular_file(options.inputPath, error)) {
        return kStatusBadDevice;
    }
    // Only the header is read here; the samples are read on the worker thread as they are played.
    std::string problem;
    source = audio::RecordingSource::Open(options.inputPath, kRateHz, options.loop, problem);
    return source ? kStatusReceive : kStatusBadFormat;
}

int32_t EngineWorker::Start(int32_t card, const EngineOptions& options) {
    Stop();
    auto run = std::make_shared<WorkerRun>(session_, notifier_);
    run->card = card;
    run->speed = options.speed;
    run->outputPath = options.outputPath;
    run->useCard = options.source == AudioSource::Card;
    int32_t status = kStatusReceive;
    switch (options.source) {
        case AudioSource::Card: status = StatusOfWaveResult(run->input.Open(card)); break;
        case AudioSource::File: status = run->OpenFileSource(options); break;
        case AudioSource::Band: break;  // made on the worker thread: setting up its stations takes a while
        case AudioSource::Unknown: status = kStatusInvalidParameter; break;
    }
    if (status != kStatusReceive) return status;
    session_.Begin(kFrameSamples * static_cast<size_t>(run->useCard ? 1 : run->speed));

    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&ThreadMain), &self);
    auto* given = new std::shared_ptr<WorkerRun>(run);
    thread_ = KernelHandle(CreateThread(nullptr, 0, &ThreadMain, given, 0, nullptr));
    if (!thread_.Valid()) {
        delete given;
        if (self) FreeLibrary(self);
        session_.End();
        return kStatusMemory;
    }
    run_ = std::move(run);
    return kStatusReceive;
}

void EngineWorker::Stop() {
    if (!run_) return;
    SetEvent(run_->stop);
    WaitForSingleObject(thread_, kStopWaitMs);
    thread_.Close();
    run_.reset();
}

void EngineWorker::Wake() {
    if (run_) SetEvent(run_->wake);
}

void EngineWorker::SignalStop() {
    if (run_) SetEvent(run_->stop);
}

void WorkerRun::CardLoop() {
    WavePlayer output(kOutputBuffers, kOutputBufferSamples);
    bool faultShown = false;
    const HANDLE waits[] = {stop, wake, input.Event(), output.Event()};
    while (WaitForMultipleObjects(4, waits, FALSE, kCardWaitMs) != WAIT_OBJECT_0) {
        TakeInput(faultShown);
        if (Stopping()) break;
        ServeCardOutput(output);
    }
    output.Close();
}

void WorkerRun::TakeInput(bool& faultShown) {
    const InputTurn turn = PumpInput(input, session);
    if (turn.step == InputRecovery::Step::ReportFault) {
        notifier.Notify(kStatus, kStatusInputTimeout, 0);
        faultShown = true;
    }
    if (turn.overflowed) {
        notifier.Notify(kStatus, kStatusInputOverflow, 0);
        faultShown = true;
    } else if (faultShown && turn.taken > 0 && !session.OnAir()) {
        // A fault shown in place of "RX Mode" is taken back once the card delivers again.
        notifier.Notify(kStatus, kStatusReceive, 0);
        faultShown = false;
    }
}

void WorkerRun::ServeCardOutput(WavePlayer& output) {
    if (!session.OnAir()) {
        output.Close();
        return;
    }
    if (!output.IsOpen()) {
        const MMRESULT result = output.Open(card);
        if (result != MMSYSERR_NOERROR) {
            session.CutOff(StatusOfWaveResult(result));
            return;
        }
    }
    if (session.TakeAbort()) {
        output.Cut();
        output.Close();
        session.CutOff(kStatusReceive);
        return;
    }
    switch (PumpOutput(output, session)) {
        case OutputTurn::Stalled:
            // The device takes no more audio (gone or frozen). The line is released before the
            // device is closed, which may itself hang on such a device.
            session.CutOff(kStatusOutputTimeout);
            output.Close();
            break;
        case OutputTurn::PlayedOut:
            output.Close();
            session.TransmissionPlayed();
            break;
        case OutputTurn::Idle:
        case OutputTurn::Playing: break;
    }
}

void WorkerRun::PacedLoop() {
    if (!source) source = std::make_unique<SimulatedPskBand>(DemoStations(), kBandNoiseRms, kBandSeed);
    std::vector<int16_t> block(kPacedBlock);
    std::vector<int16_t> sent(kPacedBlock);
    std::vector<int16_t> transmission;
    const HANDLE waits[] = {stop, wake};
    SamplePacer pacer(kRateHz * speed, kPacedBurstMs);
    pacer.Start(GetTickCount());
    size_t due = 0;
    while (WaitForMultipleObjects(2, waits, FALSE, kPacedTickMs) != WAIT_OBJECT_0) {
        due += pacer.Due(GetTickCount());
        for (; due >= kPacedBlock; due -= kPacedBlock) {
            // A recording played once is followed by silence.
            const size_t heard = source->Fill(block.data(), block.size());
            std::fill(block.begin() + static_cast<std::ptrdiff_t>(heard), block.end(), int16_t{0});
            session.Receive(block.data(), block.size());
            if (!session.OnAir()) continue;
            if (session.TakeAbort()) {
                transmission.clear();
                session.CutOff(kStatusReceive);
                continue;
            }
            const size_t got = session.Transmit(sent.data(), sent.size());
            transmission.insert(transmission.end(), sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(got));
            if (session.AwaitingPlayout()) {
                if (!outputPath.empty()) audio::WriteWavMono16(outputPath, transmission, kRateHz);
                transmission.clear();
                session.TransmissionPlayed();
            }
        }
    }
}

}  // namespace tolmira::pskcore
