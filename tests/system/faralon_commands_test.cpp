// The host's command channel: what each command posted to "DummyForm" makes Faralon do.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/faralon_fixture.h"

namespace tolmira::testing {
namespace {

namespace id = psk::id;

// Every test starts from a running engine, so CallsSinceConfigured can cut the log at that start's
// closing "fnSetComPort 1 0" and see only what the test itself caused.
class FaralonCommandTest : public FaralonTest {
protected:
    void SetUp() override { StartRunning(); }

    // The engine calls since the last start's configuration.
    std::vector<std::string> CallsSinceConfigured() { return engine_.CallsAfter("fnSetComPort 1 0"); }

};

TEST_F(FaralonCommandTest, EngineCommandsReachTheEngineWithTheirArguments) {
    Post(host::kStopTx);
    Post(host::kSendString, 'A');
    // A double quote is logged as the escape \x22, so it cannot end the quoted argument early.
    Post(host::kSendString, '"');
    Post(host::kSendChar, 66);
    Post(host::kSendChar, 300);  // passed on unchanged; the engine decides
    Post(host::kRxMode, 2);
    Post(host::kRxFrequency, 1200);
    Post(host::kAbortTx);
    Post(host::kClearTx);
    // Tracking is off here, so no fnSetTXFrequency comes before fnStartTX.
    Post(host::kStartTx, 5);
    WaitHandled();
    std::vector<std::string> expected = {
        "fnStopTX", "fnSendTXString \"A\"", "fnSendTXString \"\\x22\"", "fnSendTXCharacter 66 0",
        "fnSendTXCharacter 300 0", "fnSetRXPSKMode 2 0", "fnSetRXFrequency 1200 25 0", "fnAbortTX",
        "fnClearTXBuffer", "fnStartTX 5", "fnSetRXPSKMode 9 0",
    };
    EXPECT_EQ(CallsSinceConfigured(), expected);
}

// A code outside 0..255 names no character: nothing is sent for it.
TEST_F(FaralonCommandTest, SendStringOutsideTheCodePageSendsNothing) {
    // 256 and -1 (a WPARAM of all ones) both lie outside 0..255 and are dropped; 255 is the top
    // code still sent, logged as \xFF.
    Post(host::kSendString, 256);
    Post(host::kSendString, static_cast<WPARAM>(-1));
    Post(host::kSendString, 255);
    WaitHandled();
    EXPECT_EQ(CallsSinceConfigured(), (std::vector<std::string>{"fnSendTXString \"\\xFF\"", "fnSetRXPSKMode 9 0"}));
}

TEST_F(FaralonCommandTest, EngineCommandsAreSilentWhileTheEngineIsStopped) {
    Post(host::kStopSoundcard);
    ASSERT_TRUE(engine_.WaitForCall("fnStopSoundCard", kTimeoutMs));
    EXPECT_TRUE(host::WaitUntil([&] { return Ready() == "0"; }, kTimeoutMs));
    // Tracking on, so that a start of transmission would set the transmit frequency first; on only
    // within the burst, as the 300 ms timer makes that call whether or not the engine runs and
    // ticks only while no posted command waits.
    const size_t before = engine_.Calls().size();
    Post(host::kTxTracksRx, 1);
    for (UINT command : {host::kStartTx, host::kStopTx, host::kSendString, host::kSendChar, host::kRxMode,
                         host::kRxFrequency, host::kAbortTx, host::kClearTx}) {
        Post(command, 65);
    }
    Post(host::kTxTracksRx, 0);
    // A new start is the barrier: it is handled after all of them.
    Post(host::kStartSoundcard);
    // The count of 2 waits for the second "fnSetComPort 1 0"; the first came from SetUp's start.
    ASSERT_TRUE(engine_.WaitForCall("fnSetComPort 1 0", kTimeoutMs, 2));
    std::vector<std::string> calls = CallsSince(before);
    ASSERT_FALSE(calls.empty());
    // rfind with position 0 is a prefix test: the first call after the burst must be the new start
    // itself.
    EXPECT_EQ(calls.front().rfind("fnStartSoundCard ", 0), 0u) << "not even fnSetTXFrequency: " << calls.front();
}

TEST_F(FaralonCommandTest, TransmitFrequencyFollowsTheReceiveLabelOnlyWhileTrackingIsOne) {
    ReportReceiveFrequency(1234);
    const size_t reported = engine_.Calls().size();
    Post(host::kTxTracksRx, 1);
    Post(host::kStartTx, 7);
    // Only a value of 1 turns tracking on, so 2 turns it off: the start at 84 gets no
    // fnSetTXFrequency.
    Post(host::kTxTracksRx, 2);
    Post(host::kStartTx, 8);
    WaitHandled();
    std::vector<std::string> expected = {"fnSetTXFrequency 1234", "fnStartTX 7", "fnStartTX 8", "fnSetRXPSKMode 9 0"};
    EXPECT_EQ(CallsSince(reported), expected);
    // Tracking calls the engine with the receive label's value but leaves the transmit label at
    // its start value of 1500.
    EXPECT_EQ(host::ControlText(panel_, id::kTXFrequenz), "1500") << "the label is not touched";
}

TEST_F(FaralonCommandTest, ReceiveFrequencyReadsTheSearchRangeAnewWithoutRangeRule) {
    PutSetting("SEARCHRANCH", "80");
    Post(host::kRxFrequency, 1200);
    WaitHandled();
    // The search range is read from the settings on each command, and -5 reaches the engine
    // without clamping.
    PutSetting("SEARCHRANCH", "-5");
    Post(host::kRxFrequency, 900);
    WaitHandled(8);
    std::vector<std::string> expected = {"fnSetRXFrequency 1200 80 0", "fnSetRXPSKMode 9 0",
                                         "fnSetRXFrequency 900 -5 0", "fnSetRXPSKMode 8 0"};
    EXPECT_EQ(CallsSinceConfigured(), expected);
}

TEST_F(FaralonCommandTest, StopThenStartRestartsWithTheFilesCurrentValues) {
    Post(host::kStopSoundcard);
    ASSERT_TRUE(engine_.WaitForCall("fnStopSoundCard", kTimeoutMs));
    EXPECT_TRUE(host::WaitUntil([&] { return Ready() == "0"; }, kTimeoutMs));
    PutSetting("CENTERFREQUENCY", "2000");
    PutSetting("PORTNUMBER", "3");
    PutSetting("CARD", "1");
    Post(host::kStartSoundcard);
    ASSERT_TRUE(engine_.WaitForCall("fnSetComPort 3 0", kTimeoutMs));
    std::vector<std::string> restart = engine_.CallsAfter("fnStopSoundCard");
    // Nine calls make up a full start; the checks below pick the receive frequency at index 1 and
    // the transmit frequency at index 7.
    ASSERT_EQ(restart.size(), 9u);
    // The start passes the window handle of the kDummy1 control, followed by the CARD value 1.
    EXPECT_EQ(restart[0], "fnStartSoundCard " +
                              std::to_string(reinterpret_cast<intptr_t>(host::Control(panel_, id::kDummy1))) + " 1 1");
    // The search range falls back to 25 because only the centre frequency, port and card were
    // changed.
    EXPECT_EQ(restart[1], "fnSetRXFrequency 2000 25 0");
    EXPECT_EQ(restart[7], "fnSetTXFrequency 2000");
    EXPECT_TRUE(host::WaitUntil([&] { return host::ControlText(panel_, id::kTXFrequenz) == "2000"; }, kTimeoutMs));
    EXPECT_EQ(Ready(), "1");
}

TEST_F(FaralonCommandTest, StartWhileRunningDropsReadyUntilTheEngineAnswers) {
    engine_.SetStartResult(21);
    Post(host::kStartSoundcard);
    HWND box = host::WaitForMessageBox(module_.Process(), "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(host::MessageBoxText(box), "Error Soundcard:  21");
    // READY stays "0" while the error box is open, and the engine is stopped only after OK is
    // pressed.
    EXPECT_EQ(Ready(), "0");
    host::PressOk(box);
    ASSERT_TRUE(engine_.WaitForCall("fnStopSoundCard", kTimeoutMs));
    // Stopped: engine commands are now ignored.
    Post(host::kStopTx);
    Post(host::kTxTracksRx, 0);
    engine_.SetStartResult(0);
    Post(host::kStartSoundcard);
    // This waits for the second "fnSetComPort 1 0", because the failed start never reached that
    // call.
    ASSERT_TRUE(engine_.WaitForCall("fnSetComPort 1 0", kTimeoutMs, 2));
    // The kStopTx posted while stopped must have been dropped, not held for the restart.
    EXPECT_TRUE(engine_.CallsTo("fnStopTX").empty());
    EXPECT_EQ(Ready(), "1");
}

TEST_F(FaralonCommandTest, UnknownMessagesAndACloseRequestToTheCommandWindowChangeNothing) {
    host::WindowState before = host::Inspect(panel_);
    // None of these message numbers means anything to Faralon, so each one must leave the log,
    // READY and the panel unchanged.
    for (UINT message = 2035; message <= 2049; ++message) Post(message, 3);
    Post(host::kWindowCommand + 2, 3);
    Post(WM_CLOSE);
    Post(WM_QUIT);
    WaitHandled();
    // Only the barrier's own call may appear in the log.
    EXPECT_EQ(CallsSinceConfigured(), std::vector<std::string>{"fnSetRXPSKMode 9 0"});
    EXPECT_TRUE(module_.Process().Running());
    EXPECT_NE(CommandWindow(), nullptr);
    EXPECT_EQ(Ready(), "1");
    host::WindowState after = host::Inspect(panel_);
    EXPECT_EQ(after.visible, before.visible);
    EXPECT_TRUE(EqualRect(&after.rect, &before.rect));
}

TEST_F(FaralonCommandTest, WindowCommandThreeEndsFaralonInOrder) {
    Post(host::kOpenSetup);
    ASSERT_NE(module_.Process().WaitForWindow(psk::kSetupTitle, kTimeoutMs), nullptr);
    Post(host::kWindowCommand, host::kWindowEnd);
    // kWindowEnd must end the process with exit code 0 even while a setup dialog is open.
    ASSERT_TRUE(module_.Process().WaitForExit(kTimeoutMs));
    EXPECT_EQ(module_.Process().ExitCode(), 0u);
    EXPECT_EQ(Ready(), "0");
    // The orderly end, then once more from the panel's close handling; the dialog's opening
    // ends with its look at the engine's version.
    EXPECT_EQ(engine_.CallsAfter("fnGetDLLVersion"), (std::vector<std::string>{"fnStopSoundCard", "fnStopSoundCard"}));
}

TEST_F(FaralonCommandTest, EachSetupCommandAndSetupClickOpensAnotherDialog) {
    Post(host::kOpenSetup);
    Post(host::kOpenSetup);
    // Clicking the panel's own setup button counts just like a kOpenSetup command.
    PostMessageA(host::Control(panel_, id::kSetup), BM_CLICK, 0, 0);  // the panel's own button
    WaitHandled();
    int dialogs = 0;
    for (HWND window : module_.Process().TopLevelWindows()) {
        host::WindowState state = host::Inspect(window);
        if (state.title == psk::kSetupTitle && state.visible) ++dialogs;
    }
    // Two commands and one click give three visible dialogs: an open dialog does not stop another
    // from opening.
    EXPECT_EQ(dialogs, 3);
    // Closing the panel closes them first; with the last window gone Faralon ends.
    PostMessageA(panel_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(module_.Process().WaitForExit(kTimeoutMs));
}

}  // namespace
}  // namespace tolmira::testing
