// Everything the open RTTY program keeps for its run, in one place; its window finds it through
// its user data. Only the registered message number is needed before the window exists.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/win32/wave_format.h"
#include "common/win32/wave_player.h"
#include "common/win32/wave_recorder.h"
#include "engines/keying/transmit_control.h"
#include "engines/mmtty/program_settings.h"
#include "engines/mmtty/report_tracker.h"
#include "engines/mmtty/start_line.h"
#include "engines/mmtty/station.h"
#include "engines/mmtty/win32/com_ptt.h"
#include "engines/pump/sample_pacer.h"
#include "modems/audio/sample_source.h"

namespace tolmira::mmtty {

struct Program {
    HINSTANCE instance = nullptr;
    std::string folder;         // the program's own, without a trailing backslash
    UINT message = 0;           // registered "MMTTY"
    HWND host = nullptr;        // notified window: -h, then the greeting's
    StartMode mode;
    std::string problem;        // shown in the status line until something better is known

    HWND window = nullptr;
    HWND status = nullptr;
    HWND tuning = nullptr;
    HWND text = nullptr;

    std::unique_ptr<Station> station;  // made with the settings before the window
    ComPtt ptt;
    TransmitControl tx{ptt.line, false};  // allowed and time limit from the settings
    WaveRecorder waveIn{8, 800};  // 100 ms blocks
    WavePlayer waveOut{6, 800};
    std::unique_ptr<audio::SampleSource> pacedInput;  // -r and -t
    SamplePacer pacer{kWaveRateHz, 500};     // at most half a second at once after a hold-up
    std::vector<int16_t> audio;              // the paced input's block being handled
    std::vector<int32_t> bins;               // the display's spectrum

    ReportTracker reports;
    bool ending = false;
};

// Creates the window of class "TMmttyWd" and shows it as the starter asked (minimised when
// Mirevan starts it). Null when it cannot be made.
HWND CreateProgramWindow(Program& program, int show);

// The single way out, for every reason the run ends: the transmitter released first, then the
// input closed, then the window goes and the run ends. A second call does nothing.
void EndProgram(Program& program);

// The notification under the registered message to the host window, if there is one.
void Notify(const Program& program, uint32_t code, int32_t value);
// The status line and the display's markers after a change.
void ShowStatus(Program& program);
void SendReports(Program& program, bool all);

// program_audio.cpp: the input the start option chose, the received text, the transmitter.
void StartInput(Program& program);
void StopInput(Program& program);
// The sound card's turn, on its wave messages and on every pace tick.
void ServeInput(Program& program);
void ServeOutput(Program& program);
void OnPaceTick(Program& program);
void StartTransmitting(Program& program);
void StopTransmitting(Program& program);
void ReleaseTransmitter(Program& program);

}  // namespace tolmira::mmtty
