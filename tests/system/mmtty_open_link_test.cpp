// Mirevan with the open RTTY program, as the host runs them: the program starts minimised,
// announces itself, answers the greeting with its reports, takes host commands relayed
// through Mirevan, tunes by a click on its display, and ends on every way Mirevan ends.
#include <gtest/gtest.h>

#include <functional>

#include "common/mmtty_protocol.h"
#include "engines/mmtty/program_ids.h"
#include "engines/mmtty/tuning_scale.h"
#include "rtty_module/mirevan_ids.h"
#include "tests/system/support/open_mmtty_stage.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;
// The watchdog ticks every 10 s; the rest is room for a busy machine.
constexpr DWORD kSoundcardWatchdogMs = 10000 + 10000;

// Each test gets a fresh stage; SetUp runs before the test body, so the `-t` option is in place
// before the test calls Start, and a test may still set another option first.
class MmttyOpenLink : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulated band needs no sound card.
        stage_.SetStartOption("-t");
    }
    OpenMmttyStage stage_;
};

// Program settings are written before Start, so the program reads them when it starts. The space
// it reports is mark plus shift: 1275 + 850 = 2125. Baud values are in hundredths, as the next
// test's 7500 shows up as "75.00 Bd".
TEST_F(MmttyOpenLink, StartsMinimisedAndAnswersTheGreetingWithItsReports) {
    stage_.SetProgramSetting("RTTY", "MARK", "1275");
    stage_.SetProgramSetting("RTTY", "SHIFT", "850");
    stage_.SetProgramSetting("RTTY", "BAUD", "5000");
    stage_.Start();
    EXPECT_TRUE(IsIconic(stage_.ProgramWindow()));
    EXPECT_EQ(host::WindowTitle(stage_.ProgramWindow()), mmtty::kWindowTitle);
    EXPECT_TRUE(stage_.WaitForReport(mirevan::kTxmWidth, 850, kWaitMs));
    EXPECT_TRUE(stage_.WaitForReport(mirevan::kTxmBaud, 5000, kWaitMs));
    EXPECT_TRUE(stage_.WaitForReport(mirevan::kTxmMark, 1275, kWaitMs));
    EXPECT_TRUE(stage_.WaitForReport(mirevan::kTxmSpace, 2125, kWaitMs));
    // A PTT report of 0 means the program came up unkeyed.
    EXPECT_TRUE(stage_.WaitForReport(mirevan::kTxmPttEvent, 0, kWaitMs));
    EXPECT_NE(stage_.StatusLine().find("simulated band"), std::string::npos) << stage_.StatusLine();
}

TEST_F(MmttyOpenLink, RelayedHostCommandsRetuneTheProgram) {
    stage_.Start();
    // Waiting for the first report makes sure the program has answered the greeting before any
    // command is relayed.
    ASSERT_TRUE(stage_.WaitForReport(mirevan::kTxmMark, 2125, kWaitMs));
    struct Step {
        uint32_t code;
        int32_t value;
        const char* key;
        int32_t reported;
    };
    // Traced from the start mark of 2125 with a shift of 170: mark 1500 gives space 1670; reverse
    // puts the space below the mark, giving 1330; shift 425, still reversed, gives 1075; baud
    // 7500; then mark 5000 is refused, so the mark stays at 1500.
    const Step steps[] = {
        {mmtty::kCmdSetMark, 1500, mirevan::kTxmSpace, 1670},
        {mmtty::kCmdReverse, 1, mirevan::kTxmSpace, 1330},
        {mmtty::kCmdSetShift, 425, mirevan::kTxmSpace, 1075},
        {mmtty::kCmdSetBaud, 7500, mirevan::kTxmBaud, 7500},
        {mmtty::kCmdSetMark, 5000, mirevan::kTxmMark, 1500},  // out of the band: ignored
    };
    for (const Step& step : steps) {
        // Each command waits for its report before the next one is sent, so a late report cannot
        // be taken for the next step's.
        stage_.Command(step.code, step.value);
        EXPECT_TRUE(stage_.WaitForReport(step.key, step.reported, kWaitMs)) << step.code << " " << step.value;
    }
    // The status line must show the state left by every step together, including the refused mark.
    EXPECT_NE(stage_.StatusLine().find("Mark 1500 Hz  Space 1075 Hz  75.00 Bd"), std::string::npos)
        << stage_.StatusLine();
    // AFC has no report key, so its effect is read from the status line.
    stage_.Command(mmtty::kCmdAfc, 0);
    EXPECT_TRUE(host::WaitUntil([&] { return stage_.StatusLine().find("AFC off") != std::string::npos; }, kWaitMs));
}

TEST_F(MmttyOpenLink, ClickOnTheTuningDisplayTunesTheMark) {
    stage_.Start();
    ASSERT_TRUE(stage_.WaitForReport(mirevan::kTxmMark, 2125, kWaitMs));
    HWND tuning = host::Control(stage_.ProgramWindow(), mmtty::kTuningId);
    ASSERT_TRUE(tuning);
    RECT area;
    GetClientRect(tuning, &area);
    // The scale is built on the control's client width, so its columns match the pixels the click
    // lands on.
    mmtty::TuningScale scale(area.right);
    for (int hz : {1000, 2500}) {
        int column = scale.ColumnOf(hz);
        host::ClickControlAt(stage_.ProgramWindow(), mmtty::kTuningId, column, area.bottom / 2);
        // The expected value is the frequency the scale maps the clicked column back to, not hz
        // itself, so rounding to a whole column does not fail the test. The click lands halfway
        // down the display.
        EXPECT_TRUE(stage_.WaitForReport(mirevan::kTxmMark, scale.ClickHz(column), kWaitMs)) << hz;
    }
}

// Every way Mirevan ends takes the program with it.
TEST_F(MmttyOpenLink, EveryEndOfMirevanEndsTheProgram) {
    // withinMs sets how long each way of ending may take before everything must have stopped.
    struct Path {
        const char* name;
        std::function<void(MirevanStage&)> end;
        DWORD withinMs;
    };
    // The SOUNDCARD path is allowed the watchdog's longer wait; every other path gets kWaitMs.
    const Path paths[] = {
        {"host message 2030 with wParam 2", [](MirevanStage& m) { m.PostHost(2030, 2); }, kWaitMs},
        {"relayed exit", [](MirevanStage& m) { m.PostHost(2027, 2, 0); }, kWaitMs},
        {"Ende", [](MirevanStage& m) { PostMessageA(host::Control(m.MainWindow(), mirevan::kEndeId), BM_CLICK, 0, 0); },
         kWaitMs},
        {"main window closed", [](MirevanStage& m) { PostMessageA(m.MainWindow(), WM_CLOSE, 0, 0); }, kWaitMs},
        {"SOUNDCARD = 0", [](MirevanStage& m) { m.WriteSoundcardOff(); },
         kSoundcardWatchdogMs},
        {"Mirevan killed", [](MirevanStage& m) { m.Stage().Process().Kill(); }, kWaitMs},
    };
    for (const Path& path : paths) {
        // Each path ends Mirevan, so every path starts its own stage and program.
        OpenMmttyStage stage;
        stage.SetStartOption("-t");
        stage.Start();
        path.end(stage.Mirevan());
        MirevanStage& mirevan = stage.Mirevan();
        // The failure message tells whether Mirevan itself or only the program outlived the
        // ending, and what SOUNDCARD held.
        EXPECT_TRUE(mirevan.WaitForAllEnded(path.withinMs))
            << path.name << ": something still runs; Mirevan " << (mirevan.Stage().Process().Running() ? "runs" : "ended")
            << ", SOUNDCARD reads \"" << mirevan.Rtty("SOUNDCARD") << "\"";
        EXPECT_FALSE(stage.ProgramRunning()) << path.name;
    }
}

}  // namespace
}  // namespace tolmira::testing
