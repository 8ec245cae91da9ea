// Faralon's start-up, engine start and orderly end, driven as the host drives it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/faralon_fixture.h"
#include "tests/system/support/window_watch_files.h"

namespace tolmira::testing {
namespace {

namespace id = psk::id;
using host::ControlText;
using host::Inspect;
using host::WindowState;

// System tests that start Faralon through the fixture's Start or StartRunning and act as its host:
// they write settings and language files first, then post host commands and window messages. Three
// results are checked: the text lines the engine recorder engine_ logged in order, the READY value
// that Ready() reads back, and the windows and message boxes Faralon shows. Settings must be
// written before the start, because the start reads them. Where a posted command has no visible
// effect, a later command whose effect can be waited for shows that the earlier one has been
// handled. Handle narrows a window handle to int32_t, so a handle of 0x1A2B prints as 6699, the
// form it takes in the logged fnStartSoundCard line.
std::string Handle(HWND window) {
    return std::to_string(static_cast<int32_t>(reinterpret_cast<intptr_t>(window)));
}

// Faralon's open message boxes.
std::vector<HWND> MessageBoxes(const host::ModuleProcess& process) {
    // Only top-level windows of the given process are searched, so boxes of other programs never
    // count.
    std::vector<HWND> boxes;
    for (HWND window : process.TopLevelWindows()) {
        WindowState state = Inspect(window);
        // "#32770" is the dialog class that message boxes use; the title check leaves out any
        // other dialog.
        if (state.className == "#32770" && state.title == psk::kMessageBoxTitle) boxes.push_back(window);
    }
    return boxes;
}

TEST_F(FaralonTest, WithoutExchangeFileStartsTheEngineWithTheDefaultsAndTellsTheHostReady) {
    Start();
    // The transmit label reading "1500" shows that start-up has ended, so the call log below is
    // complete when it is compared.
    ASSERT_TRUE(host::WaitUntil([&] { return ControlText(panel_, id::kTXFrequenz) == "1500"; }, kTimeoutMs));

    HWND dummy1 = host::Control(panel_, id::kDummy1);
    ASSERT_NE(dummy1, nullptr);
    // The whole log is compared in order; with no exchange file the card argument is -1, the call
    // sign is "MYCALL" and every range value is its default.
    std::vector<std::string> expected = {
        "fnStartSoundCard " + Handle(dummy1) + " -1 1",
        "fnSetRXFrequency 1500 25 0",
        "fnSetFFTMode 1 100 1",
        "fnSetRXPSKMode 0 0",
        "fnSetAFCLimit 50 0",
        "fnSetCWIDString \"MYCALL\"",
        "fnSetSquelchThreshold 50 1 0",
        "fnSetTXFrequency 1500",
        "fnSetComPort 1 0",
    };
    EXPECT_EQ(engine_.Calls(), expected);
    EXPECT_EQ(Ready(), "1");
    EXPECT_EQ(host::WindowTitle(panel_), "PSK31 for Tolmira V1.1");
}

TEST_F(FaralonTest, PanelCommandWindowAndMessageWindowAreMadeAsDesigned) {
    // StartRunning returns only once the engine is running, so every window below already exists.
    StartRunning();
    WindowState panel = Inspect(panel_);
    EXPECT_TRUE(panel.visible);
    EXPECT_FALSE(panel.topmost);
    LONG style = GetWindowLongA(panel_, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    // A popup with none of these frame styles has no caption, border or system menu to drag or
    // close it by.
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(GetWindowLongA(panel_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "no task-bar button";

    // The command window must exist for the host to find, but it stays hidden and has no owner or
    // parent.
    WindowState command = Inspect(CommandWindow());
    ASSERT_TRUE(command.exists);
    EXPECT_FALSE(command.visible);
    EXPECT_EQ(GetParent(CommandWindow()), nullptr);

    // This hidden, disabled child of the panel is the window whose handle fnStartSoundCard
    // receives.
    HWND dummy1 = host::Control(panel_, id::kDummy1);
    WindowState message = Inspect(dummy1);
    EXPECT_FALSE(message.visible);
    EXPECT_FALSE(message.enabled);
    EXPECT_EQ(GetParent(dummy1), panel_);

    // The replaced procedures pass nothing on: default processing would take these texts.
    SendMessageTimeoutA(dummy1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"), SMTO_ABORTIFHUNG, 2000, nullptr);
    // The timeout with SMTO_ABORTIFHUNG keeps a hung Faralon from blocking the test for more than
    // two seconds.
    SendMessageTimeoutA(CommandWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    // Both texts are unchanged, so WM_SETTEXT was swallowed and never reached default processing.
    EXPECT_EQ(host::WindowTitle(dummy1), "");
    EXPECT_EQ(host::WindowTitle(CommandWindow()), "DummyForm");
}

// One control's expected state before the host moves anything: its id, text, visibility and client
// rectangle.
struct DesignedControl {
    int id;
    const char* text;  // nullptr: not a text control
    bool visible;
    RECT place;        // left, top, right, bottom in the panel's client area
};

TEST_F(FaralonTest, ControlsStandAtTheirDesignedPlacesUntilTheHostArrangesThem) {
    StartRunning();
    const DesignedControl controls[] = {
        {id::kSignalstaerke, nullptr, true, {224, 256, 273, 265}},
        {id::kFWeite, nullptr, true, {40, 256, 97, 281}},
        {id::kScope1, nullptr, false, {189, 189, 364, 249}},
        {id::kWaterfall, "Waterfall", true, {217, 273, 288, 288}},
        {id::kEnde, "Ende", false, {413, 256, 449, 273}},
        {id::kSetup, "Se&tup", true, {343, 256, 392, 273}},
        {id::kRXistTX, "RXF=TXF", true, {280, 256, 345, 273}},
        {id::kDummy1, nullptr, false, {280, 8, 305, 33}},
        {id::kScope, nullptr, true, {0, 184, 175, 244}},
        {id::kRXFrequenzText, "RXF:", true, {112, 252, 155, 274}},
        {id::kTXFrequenzText, "TXF:", true, {112, 280, 155, 302}},
        {id::kTXFrequenzText1, "Hz", true, {189, 280, 214, 297}},
        {id::kTXFrequenz, "1500", true, {154, 280, 183, 302}},
        {id::kRXFrequenzText1, "Hz", true, {189, 252, 214, 269}},
        {id::kRXFrequenz, "0", true, {154, 252, 179, 269}},
        {id::kEndFrequenz, "0", true, {440, 256, 489, 273}},
        {id::kStartfrequenz, "0", true, {0, 256, 33, 273}},
    };
    // Each control is checked on its own, so a mismatch in one still lets the others report.
    for (const DesignedControl& control : controls) {
        // Failures are labelled with the control id, since the loop body is the same for all of
        // them.
        SCOPED_TRACE("control " + std::to_string(control.id));
        HWND window = host::Control(panel_, control.id);
        ASSERT_NE(window, nullptr);
        RECT place = host::ControlRect(panel_, control.id);
        EXPECT_EQ(place.left, control.place.left);
        EXPECT_EQ(place.top, control.place.top);
        EXPECT_EQ(place.right, control.place.right);
        EXPECT_EQ(place.bottom, control.place.bottom);
        // IsWindowVisible returns a BOOL, so it is turned into a bool before it is compared.
        EXPECT_EQ(IsWindowVisible(window) != FALSE, control.visible);
        if (control.text) {
            EXPECT_EQ(host::WindowText(window), control.text);
        }
    }
    HWND slider = host::Control(panel_, id::kFWeite);
    // The frequency-width slider runs from 150 to 4000 and starts at 1000.
    EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 150);
    EXPECT_EQ(SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 4000);
    EXPECT_EQ(SendMessageA(slider, TBM_GETPOS, 0, 0), 1000);
    // Although its text is set, the waterfall check box starts cleared.
    EXPECT_EQ(SendMessageA(host::Control(panel_, id::kWaterfall), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // The status bar spans the bottom edge.
    RECT client{};
    GetClientRect(panel_, &client);
    // The status bar is the only control checked against the client edges rather than fixed
    // numbers, since it follows the panel's size.
    RECT bar = host::ControlRect(panel_, id::kStatusBar);
    EXPECT_EQ(bar.left, 0);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(bar.bottom, client.bottom);
}

// Several settings at once per start keep the number of Faralon starts low.
struct StoredSettingsCase {
    const char* name;
    // Key and value pairs, written one by one through PutSetting before the start.
    std::vector<std::pair<const char*, const char*>> soundcard;  // "PSK31-SOUNDCARD" keys
    const char* call;                                             // nullptr: no "CALL" key
    // The full call log after the first fnStartSoundCard, in order.
    std::vector<std::string> expectedCalls;                       // after fnStartSoundCard
};

class StoredSettingsTest : public FaralonTest, public ::testing::WithParamInterface<StoredSettingsCase> {};

// Each case writes its settings, starts Faralon and compares what reached the engine.
TEST_P(StoredSettingsTest, RangeRulesAndCallSignDecideWhatReachesTheEngine) {
    const StoredSettingsCase& c = GetParam();
    for (auto [key, value] : c.soundcard) PutSetting(key, value);
    // The call sign goes into the GENERAL section, not the soundcard one.
    if (c.call) module_.Exchange().WriteIni("GENERAL", "CALL", c.call);
    StartRunning();
    // Comparing only the calls after the start leaves out the window handle and card number that
    // fnStartSoundCard carries.
    EXPECT_EQ(engine_.CallsAfter(engine_.CallsTo("fnStartSoundCard").front()), c.expectedCalls);
}

// Worked limits: a centre of 50 becomes 100 and 5000 becomes 3500, a search range of 80 becomes 50
// and -4 becomes 0, a squelch of 150 becomes 99, and an AFC limit of -3 becomes 0 and 2000 becomes
// 1000. A call of "AB" or "" is replaced by "N0CALL/MM", while the port 12 and PTT mode 7 pass
// through unchanged. The transmit frequency always follows the limited centre.
INSTANTIATE_TEST_SUITE_P(
    Faralon, StoredSettingsTest,
    ::testing::Values(
        StoredSettingsCase{"LowValuesRaisedHighOnesLowered",
                           {{"CENTERFREQUENCY", "50"}, {"SEARCHRANCH", "80"}, {"SQUELCH", "150"},
                            {"AFCLIMIT", "-3"}, {"PORTNUMBER", "12"}, {"PTTMODE", "7"}},
                           "AB",
                           {"fnSetRXFrequency 100 50 0", "fnSetFFTMode 1 100 1", "fnSetRXPSKMode 0 0",
                            "fnSetAFCLimit 0 0", "fnSetCWIDString \"N0CALL/MM\"", "fnSetSquelchThreshold 99 1 0",
                            "fnSetTXFrequency 100", "fnSetComPort 12 7"}},
        StoredSettingsCase{"HighCentreLoweredEmptyCallReplaced",
                           {{"CENTERFREQUENCY", "5000"}, {"SEARCHRANCH", "-4"}, {"AFCLIMIT", "2000"}},
                           "",
                           {"fnSetRXFrequency 3500 0 0", "fnSetFFTMode 1 100 1", "fnSetRXPSKMode 0 0",
                            "fnSetAFCLimit 1000 0", "fnSetCWIDString \"N0CALL/MM\"", "fnSetSquelchThreshold 50 1 0",
                            "fnSetTXFrequency 3500", "fnSetComPort 1 0"}},
        StoredSettingsCase{"ValuesInRangeUnchanged",
                           {{"CENTERFREQUENCY", "2125"}, {"SEARCHRANCH", "10"}, {"SQUELCH", "0"}},
                           "DL1ABC",
                           {"fnSetRXFrequency 2125 10 0", "fnSetFFTMode 1 100 1", "fnSetRXPSKMode 0 0",
                            "fnSetAFCLimit 50 0", "fnSetCWIDString \"DL1ABC\"", "fnSetSquelchThreshold 0 1 0",
                            "fnSetTXFrequency 2125", "fnSetComPort 1 0"}}),
    [](const auto& test) { return std::string(test.param.name); });

// CARD reaches fnStartSoundCard as its second argument, and the transmit label shows the limited
// centre, 3500, rather than the stored 5000.
TEST_F(FaralonTest, CardComesFromTheExchangeFileAndTheTransmitLabelFromTheCentre) {
    PutSetting("CARD", "2");
    PutSetting("CENTERFREQUENCY", "5000");
    StartRunning();
    EXPECT_EQ(engine_.CallsTo("fnStartSoundCard").front(),
              "fnStartSoundCard " + Handle(host::Control(panel_, id::kDummy1)) + " 2 1");
    EXPECT_EQ(ControlText(panel_, id::kTXFrequenz), "3500");
}

TEST_F(FaralonTest, WaterfallCaptionComesFromTheLanguageFileNamedByTheHost) {
    // Key 303 of the TEXT section holds the waterfall caption, and the file lies in the module's
    // Language folder.
    module_.WriteText("Language\\deutsch.lan", "[TEXT]\r\n303=Wasserfall\r\n");
    module_.Exchange().WriteIni("GENERAL", "LANGUAGE", "deutsch.lan");
    StartRunning();
    EXPECT_EQ(ControlText(panel_, id::kWaterfall), "Wasserfall");
}

TEST_F(FaralonTest, MissingLanguageFileLeavesTheWaterfallCaption) {
    // Only the file name is given; no such file is written, so there is nothing to read.
    module_.Exchange().WriteIni("GENERAL", "LANGUAGE", "klingon.lan");
    StartRunning();
    EXPECT_EQ(ControlText(panel_, id::kWaterfall), "Waterfall");
}

// Start result 23 is a refusal; its code must appear in the box, and the engine must be stopped
// only after the user answers.
TEST_F(FaralonTest, RefusedEngineStartShowsTheCodeThenStopsTheEngineAndKeepsRunning) {
    engine_.SetStartResult(23);
    host::ModuleProcess& process = Start();
    HWND box = host::WaitForMessageBox(process, "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    // The text has two spaces before the code.
    EXPECT_EQ(host::MessageBoxText(box), "Error Soundcard:  23");
    EXPECT_EQ(Ready(), "0");
    EXPECT_TRUE(engine_.CallsTo("fnStopSoundCard").empty()) << "stopped before the user answered";

    host::PressOk(box);
    // The stop comes only after OK, and the wait allows for it arriving a little later.
    ASSERT_TRUE(engine_.WaitForCall("fnStopSoundCard", kTimeoutMs));
    // Nothing configured: the start and the stop are all the engine saw.
    EXPECT_EQ(engine_.Calls().size(), 2u);
    EXPECT_EQ(Ready(), "0");
    // The transmit label keeps "0" because the refused start sent no frequency.
    EXPECT_EQ(ControlText(panel_, id::kTXFrequenz), "0");
    EXPECT_TRUE(process.Running());

    // The engine is stopped: a transmit start is ignored. A new start is the barrier that
    // shows the transmit start has been handled.
    engine_.SetStartResult(0);
    Post(host::kStartTx, 1);
    Post(host::kStartSoundcard);
    // Waiting for a second fnStartSoundCard proves the earlier kStartTx has already been handled,
    // since posted messages are handled in order.
    ASSERT_TRUE(host::WaitUntil([&] { return engine_.CallsTo("fnStartSoundCard").size() == 2; }, kTimeoutMs));
    EXPECT_TRUE(engine_.CallsTo("fnStartTX").empty());
    // Ready turns "1" only after this second start succeeds.
    EXPECT_TRUE(host::WaitUntil([&] { return Ready() == "1"; }, kTimeoutMs));
}

// The platform refuses a window (a hook in Faralon's thread, set before it runs, says no): a
// clear message, an exit code other than 0, and no process left behind for a host to end.
class WindowNotCreatedTest : public FaralonTest, public ::testing::WithParamInterface<const char*> {};

// Faralon is started here by the test itself, because the refusing hook has to be set before its
// thread makes any window.
TEST_P(WindowNotCreatedTest, EndsAtOnceWithAMessageAndANonZeroExitCode) {
    module_.Add(TOLMIRA_WINDOW_WATCH_DLL, kWindowWatchLibrary);
    // The refusing hook reads the class to refuse from this file, and each parameter names a
    // different window class.
    module_.WriteText(kRefusedClassFile, GetParam());
    HMODULE library = LoadLibraryA(module_.PathOf(kWindowWatchLibrary).c_str());
    ASSERT_NE(library, nullptr);
    auto refuse = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, "RefuseWindowCreation")));
    ASSERT_NE(refuse, nullptr);

    const std::string exe = module_.PathOf("Faralon.exe");
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION info{};
    // CREATE_SUSPENDED keeps the main thread from running until the hook is set on it.
    ASSERT_TRUE(CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               module_.Folder().c_str(), &startup, &info));
    // The CBT hook is limited to Faralon's main thread, so it refuses nothing in the test's own
    // process.
    HHOOK hook = SetWindowsHookExA(WH_CBT, refuse, library, info.dwThreadId);
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    host::ModuleProcess process;
    // The process is attached before its handle is closed, so it can still be watched and its exit
    // code read.
    ASSERT_TRUE(process.Attach(info.dwProcessId));
    CloseHandle(info.hProcess);

    HWND box = host::WaitForMessageBox(process, "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(host::MessageBoxText(box).find("Faralon cannot create its "), std::string::npos)
        << host::MessageBoxText(box);
    // Neither the panel nor the command window may be left, or a host could find a window that
    // does nothing.
    EXPECT_EQ(process.FindWindowNow(psk::kPanelTitle), nullptr);
    EXPECT_EQ(process.FindWindowNow(host::kCommandWindowTitle), nullptr);
    host::PressOk(box);
    EXPECT_TRUE(process.WaitForExit(kTimeoutMs)) << "an invisible process is left";
    // The exit code must equal psk::kExitWindowNotCreated, not merely differ from 0.
    EXPECT_EQ(process.ExitCode(), static_cast<DWORD>(psk::kExitWindowNotCreated));
    EXPECT_EQ(Ready(), "(none)") << "the engine was started without a window for it";
    // The hook handle is not checked on creation, so it is freed only when one was returned.
    if (hook) UnhookWindowsHookEx(hook);
    FreeLibrary(library);
}

// One run for each of the panel, command and picture classes.
INSTANTIATE_TEST_SUITE_P(Faralon, WindowNotCreatedTest,
                         ::testing::Values(psk::kPanelClass, psk::kCommandClass, psk::kPictureClass),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(FaralonTest, StartThatSucceedsWhileTheRefusedStartBoxIsOpenKeepsTheEngineRunning) {
    engine_.SetStartResult(23);
    host::ModuleProcess& process = Start();
    HWND box = host::WaitForMessageBox(process, "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    // A retry posted while the first box is still open succeeds.
    engine_.SetStartResult(0);
    Post(host::kStartSoundcard);
    // fnSetComPort is the last configuration call, so waiting for it means the whole retry has
    // been handled.
    ASSERT_TRUE(engine_.WaitForCall("fnSetComPort 1 0", kTimeoutMs));
    host::PressOk(box);
    ASSERT_TRUE(host::WaitUntil([&] { return MessageBoxes(process).empty(); }, kTimeoutMs));

    // The engine runs, so "READY" says so and engine commands reach it.
    Post(host::kRxMode, 4);
    EXPECT_TRUE(engine_.WaitForCall("fnSetRXPSKMode 4 0", kTimeoutMs)) << "engine command dropped";
    EXPECT_EQ(Ready(), "1");
    // Only the receive-mode call follows, so the OK on the old box did not stop the running
    // engine.
    EXPECT_EQ(engine_.CallsAfter("fnSetComPort 1 0"), std::vector<std::string>{"fnSetRXPSKMode 4 0"});
}

TEST_F(FaralonTest, RefusedRetriesWhileTheRefusedStartBoxIsOpenLeaveThatBoxAlone) {
    engine_.SetStartResult(23);
    host::ModuleProcess& process = Start();
    HWND box = host::WaitForMessageBox(process, "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    // Two refused retries are posted while the first refusal's box is still open.
    Post(host::kStartSoundcard);
    Post(host::kStartSoundcard);
    // Each refused retry stops the engine at once, as a box of its own would after its OK.
    ASSERT_TRUE(engine_.WaitForCall("fnStopSoundCard", kTimeoutMs, 2)) << "a retry waits behind a box of its own";
    // The original box is still the only one.
    EXPECT_EQ(MessageBoxes(process), std::vector<HWND>{box});

    host::PressOk(box);
    // Its OK brings the third stop: one for each of the three refused starts.
    ASSERT_TRUE(engine_.WaitForCall("fnStopSoundCard", kTimeoutMs, 3));
    ASSERT_TRUE(host::WaitUntil([&] { return MessageBoxes(process).empty(); }, kTimeoutMs));
    EXPECT_EQ(engine_.CallsTo("fnStartSoundCard").size(), 3u);
    EXPECT_EQ(Ready(), "0");
    EXPECT_TRUE(process.Running());
}

// A locked exchange file gives a single box, and the exit code at the end reports it.
TEST_F(FaralonTest, LockedExchangeFileIsReportedOnceAndTheEndExitsNonZero) {
    // CARD is written before the lock is taken, since PutSetting writes the same file.
    PutSetting("CARD", "-1");
    // Held open without sharing, as another program may hold it: every write fails.
    HANDLE lock = CreateFileA(module_.PathOf("TOLMIRA.INI").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    host::ModuleProcess& process = Start();
    HWND box = host::WaitForMessageBox(process, "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    std::string text = host::MessageBoxText(box);
    // The message gives the file's full path on the line after the reason.
    EXPECT_NE(text.find("cannot write the exchange file\n" + module_.PathOf("TOLMIRA.INI")), std::string::npos)
        << text;
    host::PressOk(box);
    ASSERT_TRUE(host::WaitUntil([&] { return MessageBoxes(process).empty(); }, kTimeoutMs));

    // More failed writes, and a barrier behind them: no second box.
    Post(host::kStopSoundcard);
    Post(host::kStartSoundcard);
    Post(host::kRxMode, 6);
    // The receive-mode call is the barrier: the stop and start before it have been handled, with
    // their failed writes.
    ASSERT_TRUE(engine_.WaitForCall("fnSetRXPSKMode 6 0", kTimeoutMs));
    EXPECT_TRUE(MessageBoxes(process).empty());

    Post(host::kWindowCommand, host::kWindowEnd);
    EXPECT_TRUE(process.WaitForExit(kTimeoutMs));
    // Although the failure was reported, the process still exits through the end command, with
    // kExitExchangeFileUnwritable.
    EXPECT_EQ(process.ExitCode(), static_cast<DWORD>(kExitExchangeFileUnwritable));
    // The lock is released only after Faralon has ended, so every write up to the end failed.
    CloseHandle(lock);
}

TEST_F(FaralonTest, MissingEngineLibrarySaysWhatIsMissingAndDoesNotCrash) {
    RemoveEngine();
    host::ModuleProcess& process = Start();
    HWND box = host::WaitForMessageBox(process, "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    std::string text = host::MessageBoxText(box);
    // The box gives the reason and the full path of the missing PSKCore.dll.
    EXPECT_NE(text.find("Error Soundcard: cannot find "), std::string::npos) << text;
    EXPECT_NE(text.find(module_.PathOf("PSKCore.dll")), std::string::npos) << text;
    host::PressOk(box);
    // A zero timeout makes each call a single look, so the loop ends once no Faralon box is left.
    EXPECT_TRUE(host::WaitUntil([&] { return host::WaitForMessageBox(process, "Faralon", 0) == nullptr; }, kTimeoutMs));
    EXPECT_EQ(Ready(), "0");
    EXPECT_TRUE(process.Running());

    // Without an engine every other command does nothing, and the end is still orderly.
    Post(host::kStopSoundcard);
    PostMessageA(panel_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process.WaitForExit(kTimeoutMs));
    EXPECT_EQ(process.ExitCode(), 0u);
    EXPECT_EQ(Ready(), "0");
}

// A PSKCore.dll that lacks fnStartSoundCard gives a refused start that names the missing routine.
TEST_F(FaralonTest, LibraryWithoutTheStartRoutineRefusesTheStartAndStillStops) {
    module_.Add(TOLMIRA_PSKCORE_NO_START_DLL, "PSKCore.dll");
    host::ModuleProcess& process = Start();
    HWND box = host::WaitForMessageBox(process, "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    std::string text = host::MessageBoxText(box);
    EXPECT_NE(text.find("cannot find routine fnStartSoundCard"), std::string::npos) << text;
    host::PressOk(box);
    ASSERT_TRUE(engine_.WaitForCall("fnStopSoundCard", kTimeoutMs));
    // The start never reached the engine, so the stop after OK is the only call logged.
    EXPECT_EQ(engine_.Calls(), std::vector<std::string>{"fnStopSoundCard"});
    EXPECT_EQ(Ready(), "0");
    EXPECT_TRUE(process.Running());
}

TEST_F(FaralonTest, EndWhileTheRefusedStartBoxIsOpenIsOrderly) {
    engine_.SetStartResult(5);
    host::ModuleProcess& process = Start();
    ASSERT_NE(host::WaitForMessageBox(process, "Faralon", kTimeoutMs), nullptr);
    // The end command is handled even while the refused start's box is still open, and the exit is
    // still code 0.
    Post(host::kWindowCommand, host::kWindowEnd);
    ASSERT_TRUE(process.WaitForExit(kTimeoutMs));
    EXPECT_EQ(process.ExitCode(), 0u);
    EXPECT_EQ(Ready(), "0");
}

struct EndCase {
    const char* name;
    // Asks Faralon to end in one way, given the panel.
    void (*request)(HWND panel);
    size_t stops;  // fnStopSoundCard calls of the end
};

class EndTest : public FaralonTest, public ::testing::WithParamInterface<EndCase> {};

// Each way of ending must stop the engine as the last call, write READY as "0" and exit with code
// 0.
TEST_P(EndTest, StopsTheEngineLeavesReadyZeroAndClosesEveryWindow) {
    host::ModuleProcess& process = StartRunning();
    ASSERT_EQ(Ready(), "1");
    // Stops from start-up are counted first, so only those made by the end are compared.
    size_t stopsBefore = engine_.CallsTo("fnStopSoundCard").size();
    GetParam().request(panel_);
    ASSERT_TRUE(process.WaitForExit(kTimeoutMs)) << "Faralon did not end";
    EXPECT_EQ(process.ExitCode(), 0u);
    EXPECT_EQ(Ready(), "0");
    EXPECT_EQ(engine_.CallsTo("fnStopSoundCard").size() - stopsBefore, GetParam().stops);
    // No engine call may come after the final stop.
    EXPECT_EQ(engine_.Calls().back(), "fnStopSoundCard");
}

// The stops field is the number of fnStopSoundCard calls each way of ending makes: 1 or 2.
INSTANTIATE_TEST_SUITE_P(
    Faralon, EndTest,
    ::testing::Values(
        // The close request runs the orderly end once.
        EndCase{"CloseRequestToPanel", [](HWND panel) { PostMessageA(panel, WM_CLOSE, 0, 0); }, 1},
        // An end that begins with the orderly end runs it again from the panel's close handling.
        EndCase{"ClickOnHzLabelOfTransmitFrequency",
                [](HWND panel) { host::ClickControl(panel, psk::id::kTXFrequenzText1); }, 2},
        EndCase{"ClickOnHiddenEndButton",
                [](HWND panel) { PostMessageA(host::Control(panel, psk::id::kEnde), BM_CLICK, 0, 0); },
                2},
        // Ending the thread from outside is a request to close, like the close request.
        EndCase{"QuitPostedToTheThread",
                [](HWND panel) { PostThreadMessageA(GetWindowThreadProcessId(panel, nullptr), WM_QUIT, 0, 0); },
                1}),
    [](const auto& test) { return std::string(test.param.name); });

// The three windows that receive the session-end messages in turn.
enum class SessionWindow { CommandWindow, Panel, MessageWindow };

struct SessionEndCase {
    const char* name;
    SessionWindow window;
};

class SessionEndTest : public FaralonTest, public ::testing::WithParamInterface<SessionEndCase> {
protected:
    HWND Receiver() {
        switch (GetParam().window) {
            case SessionWindow::CommandWindow: return CommandWindow();
            case SessionWindow::Panel: return panel_;
            case SessionWindow::MessageWindow: return host::Control(panel_, id::kDummy1);
        }
        // Only reached for a value outside the three enumerators; the test then fails at its null
        // check.
        return nullptr;
    }
    // The answer of a message sent as the system sends it, once the window has handled it.
    static DWORD_PTR Send(HWND window, UINT message, WPARAM wParam) {
        DWORD_PTR answer = 0;
        // ENDSESSION_LOGOFF is passed as lParam, as at a log-off; if the send times out, answer
        // stays 0.
        SendMessageTimeoutA(window, message, wParam, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
        return answer;
    }
};

TEST_P(SessionEndTest, WindowLetsTheSessionEndAndItsEndRunsTheOrderlyEnd) {
    host::ModuleProcess& process = StartRunning();
    HWND window = Receiver();
    ASSERT_NE(window, nullptr);
    // A nonzero answer to WM_QUERYENDSESSION lets the session end.
    EXPECT_NE(Send(window, WM_QUERYENDSESSION, 0), 0u) << "the window blocks the end of the session";
    // An end of the session that was called off changes nothing.
    Send(window, WM_ENDSESSION, FALSE);
    EXPECT_TRUE(process.Running());
    EXPECT_EQ(Ready(), "1");

    Send(window, WM_ENDSESSION, TRUE);
    // Done by the time the window has answered: the system may end the process right then.
    EXPECT_EQ(Ready(), "0");
    EXPECT_EQ(engine_.Calls().back(), "fnStopSoundCard");
    EXPECT_TRUE(process.WaitForExit(kTimeoutMs));
}

INSTANTIATE_TEST_SUITE_P(Faralon, SessionEndTest,
                         ::testing::Values(SessionEndCase{"CommandWindow", SessionWindow::CommandWindow},
                                           SessionEndCase{"Panel", SessionWindow::Panel},
                                           SessionEndCase{"MessageWindow", SessionWindow::MessageWindow}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FaralonTest, ClickOnTheReceiveHzLabelDoesNotEnd) {
    host::ModuleProcess& process = StartRunning();
    // Unlike the Hz label of the transmit frequency, the receive one must not end Faralon.
    host::ClickControl(panel_, id::kRXFrequenzText1);
    // WaitHandled makes sure the click has been handled before the process is checked.
    WaitHandled();
    EXPECT_TRUE(process.Running());
    EXPECT_EQ(Ready(), "1");
}

}  // namespace
}  // namespace tolmira::testing
