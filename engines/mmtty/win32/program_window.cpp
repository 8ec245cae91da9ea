// The program's one window, of class "TMmttyWd": a status line, the tuning display and the
// received text. It takes Mirevan's and the host's commands under the registered message and
// ends the run on the exit command, on a close, or when the window it notifies has gone.
#include <cstdio>
#include <exception>
#include <string>

#include "common/mmtty_protocol.h"
#include "common/win32/session_end.h"
#include "common/win32/window_class.h"
#include "common/win32/window_procedure.h"
#include "engines/mmtty/program_ids.h"
#include "engines/mmtty/remote_command.h"
#include "engines/mmtty/win32/program.h"
#include "engines/mmtty/win32/tuning_view.h"

namespace tolmira::mmtty {

namespace {

// Starting outer size; Layout gives the client area's top kStatusHeightPx to the status line, the
// next kTuningHeightPx to the display and the rest to the text box.
constexpr int kWidthPx = 520;
constexpr int kHeightPx = 300;
constexpr int kStatusHeightPx = 20;
constexpr int kTuningHeightPx = 90;

// Any value not listed, the sound card included, reads "sound card" in the status line.
const char* InputName(AudioInput input) {
    switch (input) {
        case AudioInput::WavFile: return "WAV file";
        case AudioInput::SimulatedBand: return "simulated band";
        default: return "sound card";
    }
}

// The space tone is not a setting of its own: ModemSettings works it out, and the status line and
// the markers both take it from here.
int SpaceHz(const ProgramSettings& settings) {
    return static_cast<int>(ModemSettings(settings).spaceHz);
}

// Works on a copy: a command ApplySetting refuses leaves the station as it was and reports
// nothing; an accepted one reconfigures the station, then refreshes the status line, the markers
// and the reports.
void ChangeSetting(Program& program, const RemoteCommand& command) {
    ProgramSettings settings = program.station->Settings();
    if (!ApplySetting(settings, command)) return;
    program.station->Configure(settings);
    ShowStatus(program);
    SendReports(program, false);
}

// A single character travels in the command's value itself; only text needs the atom below.
void Queue(Program& program, const RemoteCommand& command) {
    if (command.kind == CommandKind::SendChar) {
        program.station->Queue(std::string(1, static_cast<char>(command.value)));
        return;
    }
    // The host's text travels in a global atom: lParam has room for no more than a number.
    ATOM atom = static_cast<ATOM>(command.value);
    char text[256] = {};
    UINT length = GlobalGetAtomNameA(atom, text, sizeof text);
    // Zero means the atom could not be read; it is then neither deleted nor queued.
    if (length == 0) return;
    GlobalDeleteAtom(atom);
    program.station->Queue(std::string(text, length));
}

// Codes that do not decode are dropped; every kind not listed below is a setting for
// ChangeSetting.
void OnRemote(Program& program, WPARAM wParam, LPARAM lParam) {
    std::optional<RemoteCommand> command = DecodeCommand(static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam));
    if (!command) return;
    switch (command->kind) {
        case CommandKind::Greeting: {
            // Only a window that exists becomes the one notified: a stray value must not
            // send the received text nowhere.
            HWND greeter = reinterpret_cast<HWND>(static_cast<uintptr_t>(command->value));
            if (IsWindow(greeter)) program.host = greeter;
            SendReports(program, true);
            break;
        }
        // Like a greeting, a start asks for every report at once, but it keeps the notified
        // window.
        case CommandKind::Start: SendReports(program, true); break;
        case CommandKind::Exit: EndProgram(program); break;
        case CommandKind::SendChar:
        case CommandKind::SendText: Queue(program, *command); break;
        case CommandKind::TxStart: StartTransmitting(program); break;
        case CommandKind::TxStop: StopTransmitting(program); break;
        // Queued text is dropped even when nothing is on air, so an abort before a start leaves
        // nothing waiting to be sent.
        case CommandKind::TxAbort:
            if (program.tx.OnAir()) ReleaseTransmitter(program);
            program.station->AbortSending();
            break;
        default: ChangeSetting(program, *command); break;
    }
}

// With a 520 by 260 client area: the status line is 516 by 16 at (2, 2), the display is 520 by 90
// at y 20, and the text box is at y 110 with height 150. A client area under 110 px tall gives the
// text box height 0.
void Layout(Program& program) {
    RECT area;
    GetClientRect(program.window, &area);
    int width = area.right;
    int textTop = kStatusHeightPx + kTuningHeightPx;
    MoveWindow(program.status, 2, 2, width - 4, kStatusHeightPx - 4, TRUE);
    MoveWindow(program.tuning, 0, kStatusHeightPx, width, kTuningHeightPx, TRUE);
    MoveWindow(program.text, 0, textTop, width, area.bottom > textTop ? area.bottom - textTop : 0, TRUE);
}

// Runs inside CreateWindowExA, before CreateProgramWindow returns. The children come first so that
// ShowStatus has a status control; they start at 10 by 10 until Layout sizes them.
void OnCreate(HWND window, Program& program) {
    program.window = window;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    program.status = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, 0, 0, 10, 10,
                                     window, reinterpret_cast<HMENU>(kStatusId), program.instance, nullptr);
    program.tuning = CreateTuningView(window, program.instance, kTuningId);
    program.text = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                   0, 0, 10, 10, window, reinterpret_cast<HMENU>(kTextId), program.instance, nullptr);
    SendMessageA(program.status, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageA(program.text, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);

    const ProgramSettings& settings = program.station->Settings();
    // A port that cannot be opened is named in the status line, unless StartInput puts its own
    // problem there; the input starts either way.
    if (!OpenPtt(program.ptt, settings.pttPort, settings.pttLines)) program.problem = program.ptt.description;
    StartInput(program);
    SetTimer(window, kHostWatchTimer, kHostWatchMs, nullptr);
    SetTimer(window, kPaceTimer, kPaceMs, nullptr);
    Layout(program);
    ShowStatus(program);
}

void OnTimer(Program& program, WPARAM timer) {
    if (timer == kHostWatchTimer) {
        // Mirevan gone without a word (crashed, killed): nobody reads what we receive and
        // nobody can tell us to stop sending.
        if (program.host && !IsWindow(program.host)) EndProgram(program);
        return;
    }
    if (timer == kPaceTimer) OnPaceTick(program);
}

// WM_NCCREATE attaches the Program given as the creation parameter; messages before it find no
// state and get the default handling.
LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        AttachState(window, CreationParameter<Program>(lParam));
        return DefWindowProcA(window, message, wParam, lParam);
    }
    Program* program = AttachedState<Program>(window);
    if (!program) return DefWindowProcA(window, message, wParam, lParam);
    // The registered number is known only at run time, so it is tested here rather than as a case
    // label.
    if (message == program->message) {
        OnRemote(*program, wParam, lParam);
        return 0;
    }
    LRESULT answer = 0;
    // A session ending leaves the same way as an exit command, answering as HandleSessionEnd
    // decides.
    if (HandleSessionEnd(message, wParam, [program] { EndProgram(*program); }, answer)) return answer;
    switch (message) {
        case WM_CREATE:
            OnCreate(window, *program);
            return 0;
        case WM_SIZE:
            Layout(*program);
            return 0;
        // A click on the display becomes a mark-tone setting, taken through the same path as the
        // host's setting commands.
        case kTuneClickMessage:
            ChangeSetting(*program, {CommandKind::SetMark, static_cast<int32_t>(wParam)});
            return 0;
        case WM_TIMER:
            OnTimer(*program, wParam);
            return 0;
        case MM_WIM_DATA:
            ServeInput(*program);
            return 0;
        case MM_WOM_DONE:
            ServeOutput(*program);
            return 0;
        // Not left to the default, which would destroy the window without releasing the
        // transmitter first.
        case WM_CLOSE:
            EndProgram(*program);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing may leave a window procedure through the system's frames. What failed (memory, most
    // likely while reading a recording) stops the transmitter and the input, and the status line
    // says why; the window stays for Mirevan to end.
    try {
        return HandleMessage(window, message, wParam, lParam);
    } catch (const std::exception& failure) {
        // With no Program attached yet there is nothing to stop, and the message is just answered
        // with 0.
        if (Program* program = AttachedState<Program>(window)) {
            if (program->tx.OnAir()) ReleaseTransmitter(*program);
            StopInput(*program);
            program->problem = std::string("input stopped: ") + failure.what();
            ShowStatus(*program);
        }
        return 0;
    }
}

}  // namespace

// ending is also what WinMain's message loop checks, so setting it first both stops a second entry
// and lets the loop finish.
void EndProgram(Program& program) {
    if (program.ending) return;
    program.ending = true;
    if (program.tx.OnAir()) ReleaseTransmitter(program);
    // Dropped whether or not tx reported being on air, so the line's release does not rest on tx
    // alone.
    program.ptt.line.Key(false);
    StopInput(program);
    DestroyWindow(program.window);
}

// centiBaud 4545 shows as 45.45 Bd and 5000 as 50.00. The separator appears only when there is a
// problem, and snprintf cuts the line at 255 characters.
void ShowStatus(Program& program) {
    const ProgramSettings& s = program.station->Settings();
    char line[256];
    std::snprintf(line, sizeof line, "Mark %d Hz  Space %d Hz  %d.%02d Bd  AFC %s  |  %s  |  PTT %s %s%s%s",
                  s.markHz, SpaceHz(s), s.centiBaud / 100, s.centiBaud % 100, s.afc ? "on" : "off",
                  InputName(program.mode.input), program.ptt.description.c_str(),
                  program.ptt.line.Keyed() ? "keyed" : "released", program.problem.empty() ? "" : "  |  ",
                  program.problem.c_str());
    SetWindowTextA(program.status, line);
    SetTuningMarkers(program.tuning, s.markHz, SpaceHz(s));
}

// all sends every report, as a greeting or start asks; otherwise only those the tracker finds due
// at this tick count are sent. The values include whether the PTT line is keyed.
void SendReports(Program& program, bool all) {
    const StationValues values = program.station->Values(program.ptt.line.Keyed());
    for (const Report& report : all ? program.reports.All(values, GetTickCount())
                                    : program.reports.Due(values, GetTickCount())) {
        Notify(program, report.code, report.value);
    }
}

// The Program's address is the creation parameter that WM_NCCREATE attaches; the window is shown
// only once creation has succeeded.
HWND CreateProgramWindow(Program& program, int show) {
    RegisterWindowClass(program.instance, kWindowClass, ProgramProc, COLOR_BTNFACE, IDC_ARROW);
    HWND window = CreateWindowExA(0, kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  kWidthPx, kHeightPx, nullptr, nullptr, program.instance, &program);
    if (window) ShowWindow(window, show);
    return window;
}

void Notify(const Program& program, uint32_t code, int32_t value) {
    // Posted, so the program never waits on the host; with no host, nothing is sent.
    if (program.host) PostMessageA(program.host, program.message, code, value);
}

}  // namespace tolmira::mmtty
