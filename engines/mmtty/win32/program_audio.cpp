// The program's audio: received blocks from the sound card or the paced inputs go through the
// station, decoded characters to Mirevan and the text box; the transmitter's samples go to the
// sound card while the PTT is keyed.
#include <memory>

#include "common/mmtty_protocol.h"
#include "common/path_beside.h"
#include "engines/mmtty/simulated_rtty_band.h"
#include "engines/mmtty/wav_recording.h"
#include "engines/mmtty/win32/program.h"
#include "engines/mmtty/win32/tuning_view.h"
#include "engines/pump/win32/card_pump.h"

namespace tolmira::mmtty {

namespace {

// Keeps the text box from growing without end: the oldest part goes.
constexpr int kMaxTextChars = 30000;
constexpr int kTrimTextChars = 10000;

// For the status line: "sound input: " or "sound output: " and the platform's words for what
// went wrong, from the direction's own error texts.
std::string SoundProblem(const char* direction, MMRESULT result, MMRESULT(WINAPI* errorText)(MMRESULT, LPSTR, UINT)) {
    char text[MAXERRORLENGTH] = {};
    errorText(result, text, sizeof text);
    return std::string("sound ") + direction + ": " + text;
}

void AppendText(Program& program, const std::string& decoded) {
    std::string shown;
    for (char c : decoded) {
        if (c == '\r') continue;
        if (c == '\n') shown += '\r';
        shown += c;
    }
    if (shown.empty()) return;
    int length = GetWindowTextLengthA(program.text);
    if (length > kMaxTextChars) {
        SendMessageA(program.text, EM_SETSEL, 0, kTrimTextChars);
        SendMessageA(program.text, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
        length = GetWindowTextLengthA(program.text);
    }
    SendMessageA(program.text, EM_SETSEL, length, length);
    SendMessageA(program.text, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
}

void Receive(Program& program, const int16_t* samples, size_t count) {
    // The receiver hears nothing of its own transmission: the rig mutes it, and a sound card
    // that loops back must not print what we send.
    if (program.tx.OnAir() || count == 0) return;
    std::string decoded;
    program.station->Receive(samples, count, decoded);
    for (char c : decoded) Notify(program, kNoteChar, static_cast<unsigned char>(c));
    AppendText(program, decoded);
}

// The program's station as the sound card's pump sees it.
class ProgramStation final : public PumpedStation {
public:
    explicit ProgramStation(Program& program) : program_(program) {}
    void Receive(const int16_t* samples, size_t count) override { mmtty::Receive(program_, samples, count); }
    bool OnAir() const override { return program_.tx.OnAir(); }
    size_t Transmit(int16_t* out, size_t count) override {
        const size_t written = program_.station->Render(out, count);
        program_.tx.Given(written, count);
        return written;
    }
    bool AwaitingPlayout() const override { return program_.tx.AwaitingPlayout(); }

private:
    Program& program_;
};

}  // namespace

void StartInput(Program& program) {
    const ProgramSettings& settings = program.station->Settings();
    switch (program.mode.input) {
        case AudioInput::SoundCard:
            if (const MMRESULT result = program.waveIn.Open(settings.soundIn, program.window)) {
                program.problem = SoundProblem("input", result, waveInGetErrorTextA);
            }
            break;
        case AudioInput::WavFile: {
            std::string problem;
            program.pacedInput = OpenWavRecording(PathBeside(program.folder, settings.wavFile), problem);
            if (!problem.empty()) program.problem = problem;
            break;
        }
        case AudioInput::SimulatedBand:
            program.pacedInput = std::make_unique<SimulatedRttyBand>(settings);
            break;
    }
    program.pacer.Start(GetTickCount());
}

void StopInput(Program& program) {
    program.waveIn.Close();
    program.pacedInput.reset();
}

// What the card recorded goes to the receiver. A card that stopped recording is reopened until it
// records again; the status line says so.
void ServeInput(Program& program) {
    ProgramStation station(program);
    switch (PumpInput(program.waveIn, station).step) {
        case InputRecovery::Step::ReportFault:
            program.problem = "sound input: nothing recorded, trying the card again";
            ShowStatus(program);
            break;
        case InputRecovery::Step::ReportBack:
            program.problem = "sound input: recording again";
            ShowStatus(program);
            break;
        case InputRecovery::Step::Reopen:  // the recorder has reopened the card
        case InputRecovery::Step::None: break;
    }
}

void OnPaceTick(Program& program) {
    if (program.pacedInput) {
        program.audio.resize(program.pacer.Due(GetTickCount()));
        program.audio.resize(program.pacedInput->Fill(program.audio.data(), program.audio.size()));
        Receive(program, program.audio.data(), program.audio.size());
    }
    program.bins.resize(audio::Spectrum::kBins);
    program.station->ReadSpectrum(program.bins.data());
    SetTuningSpectrum(program.tuning, program.bins.data(), audio::Spectrum::kBins, audio::Spectrum::kBinHz);
    if (program.mode.input == AudioInput::SoundCard) ServeInput(program);
    ServeOutput(program);
    SendReports(program, false);
}

void ServeOutput(Program& program) {
    ProgramStation station(program);
    switch (PumpOutput(program.waveOut, station)) {
        case OutputTurn::Stalled:
            // Waiting for its playout would keep the transmitter keyed until the time limit.
            program.problem = "sound output: the card takes no more audio, transmission ended";
            ReleaseTransmitter(program);
            return;
        case OutputTurn::PlayedOut: ReleaseTransmitter(program); return;
        case OutputTurn::Idle: return;
        case OutputTurn::Playing: break;
    }
    if (program.tx.TimeUp(GetTickCount())) ReleaseTransmitter(program);
}

void StartTransmitting(Program& program) {
    const bool wasOnAir = program.tx.OnAir();
    program.tx.Start(GetTickCount());
    if (!program.tx.OnAir()) {
        program.problem = "monitor only: transmitting is off";
        ShowStatus(program);
        return;
    }
    const MMRESULT opened = wasOnAir ? 0 : program.waveOut.Open(program.station->Settings().soundOut, program.window);
    if (opened != MMSYSERR_NOERROR) {
        program.tx.Release();
        program.problem = SoundProblem("output", opened, waveOutGetErrorTextA);
        ShowStatus(program);
        return;
    }
    // A start while finishing goes on sending.
    program.station->StartSending();
    // The line is keyed as the card takes the first audio.
    ServeOutput(program);
    if (!wasOnAir) {
        ShowStatus(program);
        SendReports(program, false);
    }
}

void StopTransmitting(Program& program) {
    program.station->StopSending();
    ServeOutput(program);
}

void ReleaseTransmitter(Program& program) {
    // The line and the reports first: closing an output that has stopped may itself hang.
    program.tx.Release();
    program.station->AbortSending();
    ShowStatus(program);
    SendReports(program, false);
    program.waveOut.Close();
}

}  // namespace tolmira::mmtty
