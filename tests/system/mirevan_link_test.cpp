// Mirevan's start-up as the RTTY program sees it: the command line it is started with, the
// greeting and the handshake, and what happens when no program named mmtty can be found.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "rtty_module/mirevan_ids.h"
#include "standins/mmtty/standin_mmtty.h"
#include "tests/support/test_names.h"
#include "tests/system/support/mirevan_stage.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;
constexpr uint32_t kAnnounce = 0x8000;

std::string Hex(HWND window) {
    char text[16];
    std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(window)));
    return text;
}

// Ends Mirevan the host's way and waits until it and the stand-in are gone.
void EndByHost(MirevanStage& mirevan) {
    mirevan.PostHost(2030, 2);
    ASSERT_TRUE(mirevan.WaitForAllEnded(kWaitMs));
}

// Mirevan looks up the program's window once, 500 ms after starting it; on a busy machine Wine may
// not have made the stand-in's window by then, and the program is found only when it announces
// itself. The cases about a program found at the lookup start again then, up to three times.
std::unique_ptr<MirevanStage> StartFoundAtLookup() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto mirevan = std::make_unique<MirevanStage>();
        mirevan->Start();
        // Greeting, start and the greeting that answers the announcement.
        if (mirevan->WaitForMmttyPosts(3, kWaitMs)) return mirevan;
        EndByHost(*mirevan);
    }
    return nullptr;
}

struct OptionCase {
    const char* stored;  // nullptr: no key at all
    const char* expected;
};

class StartOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(StartOption, CommandLineCarriesTheOptionAndDummy1InUpperCaseHex) {
    MirevanStage mirevan;
    if (GetParam().stored) mirevan.Exchange().WriteIni("RTTY-DATA", "STARTOPTION", GetParam().stored);
    mirevan.Start();
    ASSERT_TRUE(host::WaitUntil([&] { return !mirevan.StandInCommandLine().empty(); }, kWaitMs));
    EXPECT_EQ(mirevan.StandInCommandLine(),
              std::string("mmtty ") + GetParam().expected + " -h" + Hex(mirevan.Dummy1()));
    EXPECT_EQ(mirevan.StandInRecordValue("show"), std::to_string(SW_SHOWMINIMIZED));
}

INSTANTIATE_TEST_SUITE_P(Mirevan, StartOption,
                         ::testing::Values(OptionCase{"-s", "-s"}, OptionCase{"-t", "-t"}, OptionCase{"-u", "-u"},
                                           OptionCase{"-r", "-r"}, OptionCase{"-m", "-m"}, OptionCase{"-S", "-s"},
                                           OptionCase{"s", "-s"}, OptionCase{"-x", "-s"}, OptionCase{"", "-s"},
                                           OptionCase{nullptr, "-s"}),
                         [](const ::testing::TestParamInfo<OptionCase>& param) {
                             return NamePart(param.param.stored);
                         });

TEST(MirevanStart, WindowsExistHiddenWithTheirTitles) {
    MirevanStage mirevan;
    mirevan.Start();
    host::WindowState main = host::Inspect(mirevan.MainWindow());
    EXPECT_EQ(host::WindowTitle(mirevan.MainWindow()), "Mirevan for Tolmira V1.0");
    EXPECT_FALSE(main.visible);
    EXPECT_FALSE(host::Inspect(mirevan.CommandWindow()).visible);
    host::WindowState dummy1 = host::Inspect(mirevan.Dummy1());
    ASSERT_TRUE(dummy1.exists);
    EXPECT_FALSE(dummy1.visible);
    EXPECT_FALSE(dummy1.enabled);
    EXPECT_EQ(host::ControlText(mirevan.MainWindow(), mirevan::kEndeId), "Ende");
    LONG style = GetWindowLongA(mirevan.MainWindow(), GWL_STYLE);
    EXPECT_FALSE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
}

TEST(MirevanHandshake, FoundAtLookupThenAnnouncedGetsGreetingTwiceAndStartOnce) {
    const std::unique_ptr<MirevanStage> mirevan = StartFoundAtLookup();
    ASSERT_TRUE(mirevan) << "the program was never found at the lookup";
    int32_t dummy1 = mirevan->Dummy1Number();
    EXPECT_TRUE(mirevan->WaitForRtty("SOUNDCARD", "1", kWaitMs));
    EndByHost(*mirevan);
    EXPECT_EQ(mirevan->MmttyPosts(), (std::vector<MmttyPost>{{1, 0, dummy1}, {1, 1, 0}, {1, 0, dummy1}, {1, 2, 0}}));
}

TEST(MirevanHandshake, WindowAfterTheLookupGetsOneGreetingAndNoStart) {
    MirevanStage mirevan;
    mirevan.DelayStandInWindow(3000);
    mirevan.Start();
    int32_t dummy1 = mirevan.Dummy1Number();
    // Before the announcement mmtty is unknown: a relayed command reaches nobody.
    mirevan.PostHost(2027, 5, 7);
    EXPECT_TRUE(mirevan.WaitForRtty("SOUNDCARD", "1", kWaitMs));
    EndByHost(mirevan);
    EXPECT_EQ(mirevan.MmttyPosts(), (std::vector<MmttyPost>{{1, 0, dummy1}, {1, 2, 0}}));
}

TEST(MirevanHandshake, ProgramThatNeverBecameKnownIsStillToldToExit) {
    MirevanStage mirevan;
    mirevan.DelayStandInWindow(1500);
    mirevan.SilenceStandIn();
    mirevan.Start();
    ASSERT_TRUE(host::WaitUntil([&] { return !mirevan.StandInRecordValue("window").empty(); }, kWaitMs));
    EndByHost(mirevan);
    EXPECT_EQ(mirevan.MmttyPosts(), (std::vector<MmttyPost>{{1, 2, 0}}));
}

TEST(MirevanHandshake, NegativeWindowDelayOfTheStandInCountsAsNone) {
    MirevanStage mirevan;
    mirevan.DelayStandInWindow(-5);
    mirevan.Start();
    EXPECT_TRUE(mirevan.WaitForRtty("SOUNDCARD", "1", kWaitMs)) << "the stand-in still sleeps";
    EndByHost(mirevan);
}

TEST(MirevanHandshake, SecondAnnouncementMovesEveryLaterPostToTheNewWindow) {
    const std::unique_ptr<MirevanStage> mirevan = StartFoundAtLookup();
    ASSERT_TRUE(mirevan) << "the program was never found at the lookup";
    int32_t dummy1 = mirevan->Dummy1Number();
    mirevan->TellStandIn(standin::kControlSecondWindow);
    ASSERT_TRUE(mirevan->WaitForMmttyPosts(4, kWaitMs));
    mirevan->PostHost(2027, 5, 7);
    EndByHost(*mirevan);
    EXPECT_EQ(mirevan->MmttyPosts(), (std::vector<MmttyPost>{{1, 0, dummy1}, {1, 1, 0}, {1, 0, dummy1},
                                                             {2, 0, dummy1}, {2, 5, 7}, {2, 2, 0}}));
    EXPECT_EQ(mirevan->Rtty("SOUNDCARD"), "0");
}

TEST(MirevanHandshake, AnnouncementNamingNoWindowChangesNothing) {
    MirevanStage mirevan;
    mirevan.Start();
    ASSERT_TRUE(mirevan.WaitForRtty("SOUNDCARD", "1", kWaitMs));
    mirevan.Exchange().WriteIni("RTTY-DATA", "SOUNDCARD", "5");
    // 0xFFFF would make every later post a broadcast to all top-level windows.
    mirevan.TellStandIn(standin::kControlNotify, kAnnounce, 0xFFFF);
    mirevan.TellStandIn(standin::kControlNotify, 0x8001, 77);
    ASSERT_TRUE(mirevan.WaitForRtty("TXM_REQHANDLE", "77", kWaitMs));
    EXPECT_EQ(mirevan.Rtty("SOUNDCARD"), "5");
    // The handshake as it came: the full one, or only the answer to the announcement.
    const size_t handshake = mirevan.MmttyPosts().size();
    mirevan.PostHost(2027, 5, 7);
    ASSERT_TRUE(mirevan.WaitForMmttyPosts(handshake + 1, kWaitMs));
    EXPECT_EQ(mirevan.MmttyPosts().back(), (MmttyPost{1, 5, 7}));
    EXPECT_TRUE(mirevan.MirevanRunning());
}

// No program named mmtty: a report the user can act on, nothing in the exchange file, and the end.
class MirevanWithoutMmtty : public ::testing::Test {
protected:
    MirevanWithoutMmtty() : mirevan_(false) {
        mirevan_.Exchange().WriteIni("RTTY-DATA", "STARTOPTION", "-t");
        before_ = mirevan_.Stage().ReadText("TOLMIRA.INI");
    }

    HWND WaitForReport() {
        return host::WaitForMessageBox(mirevan_.Stage().Process(), "Mirevan for Tolmira V1.0", 10000);
    }
    void ExpectEndedWithNothingWritten(DWORD timeoutMs) {
        ASSERT_TRUE(mirevan_.Stage().Process().WaitForExit(timeoutMs));
        EXPECT_EQ(mirevan_.Stage().Process().ExitCode(), 1u);
        EXPECT_EQ(mirevan_.Stage().ReadText("TOLMIRA.INI"), before_);
    }

    MirevanStage mirevan_;
    std::string before_;
};

TEST_F(MirevanWithoutMmtty, ReportsTheMissingProgramAndEnds) {
    mirevan_.Stage().Start("Mirevan.exe");
    HWND box = WaitForReport();
    ASSERT_TRUE(box);
    std::string text = host::MessageBoxText(box);
    EXPECT_NE(text.find("mmtty -t -h"), std::string::npos) << text;
    EXPECT_NE(text.find("Put mmtty.exe into the folder of Mirevan.exe"), std::string::npos) << text;
    // Its windows are gone while the report is up, so no host message can start a shut-down.
    EXPECT_FALSE(mirevan_.Stage().Process().FindWindowNow("DummyForm"));
    host::PressOk(box);
    ExpectEndedWithNothingWritten(kWaitMs);
}

TEST_F(MirevanWithoutMmtty, ReportClosesItselfWhenNobodyAnswers) {
    mirevan_.Stage().Start("Mirevan.exe");
    ASSERT_TRUE(WaitForReport());
    ExpectEndedWithNothingWritten(45000);
}

TEST_F(MirevanWithoutMmtty, ProgramInTheCurrentDirectoryIsNotStarted) {
    StagedModule elsewhere;
    elsewhere.Add(MMTTY_STANDIN_EXE);
    mirevan_.Stage().Start("Mirevan.exe", elsewhere.Folder());
    HWND box = WaitForReport();
    ASSERT_TRUE(box);
    host::PressOk(box);
    ExpectEndedWithNothingWritten(kWaitMs);
    EXPECT_EQ(elsewhere.ReadText(standin::kRecordFile), "");
}

TEST_F(MirevanWithoutMmtty, ProgramOnThePathIsStarted) {
    StagedModule onPath;
    onPath.Add(MMTTY_STANDIN_EXE);
    char saved[8192] = {};
    GetEnvironmentVariableA("PATH", saved, sizeof saved);
    SetEnvironmentVariableA("PATH", (onPath.Folder() + ";" + saved).c_str());
    mirevan_.Start();
    SetEnvironmentVariableA("PATH", saved);
    ASSERT_TRUE(host::WaitUntil([&] { return !onPath.ReadText(standin::kRecordFile).empty(); }, kWaitMs));
    EXPECT_TRUE(mirevan_.WaitForRtty("SOUNDCARD", "1", kWaitMs));
    mirevan_.PostHost(2030, 2);
    EXPECT_TRUE(mirevan_.Stage().Process().WaitForExit(kWaitMs));
    EXPECT_TRUE(host::WaitUntil([&] { return onPath.RunningPrograms().empty(); }, kWaitMs));
}

}  // namespace
}  // namespace tolmira::testing
