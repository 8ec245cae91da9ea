// Every way Mirevan ends, with what it tells mmtty on the way out: each leaves "SOUNDCARD" = "0"
// and neither Mirevan nor mmtty running. The two watchdog cases use the real 10 s and 3 s timers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/mmtty_protocol.h"
#include "rtty_module/mirevan_ids.h"
#include "standins/mmtty/standin_mmtty.h"
#include "tests/system/support/mirevan_stage.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;
// Timer1 runs every 10 s, Timer2 every 3 s; the margins only absorb a busy machine.
constexpr DWORD kSoundcardWatchdogMs = 10000 + 5000;
constexpr DWORD kVanishWatchdogMs = 13000 + 5000;

class MirevanShutdown : public ::testing::Test {
protected:
    void StartAndShakeHands() {
        mirevan_.Start();
        ASSERT_TRUE(mirevan_.WaitForRtty("SOUNDCARD", "1", kWaitMs));
        const int32_t dummy1 = mirevan_.Dummy1Number();
        const std::vector<MmttyPost> full = {{1, 0, dummy1}, {1, 1, 0}, {1, 0, dummy1}};
        // Mirevan greets and starts the program's window it finds after its pause, and greets
        // again when the program announces itself. On a busy machine the window may not be there
        // yet: Mirevan looks only once, so the first two posts reach no window and only the answer
        // to the announcement is seen.
        mirevan_.WaitForMmttyPosts(full.size(), kWaitMs);
        handshake_ = mirevan_.MmttyPosts();
        ASSERT_TRUE(handshake_ == full || handshake_ == std::vector<MmttyPost>{full.back()})
            << handshake_.size() << " posts in the handshake";
    }
    // The handshake's posts followed by these.
    std::vector<MmttyPost> AfterHandshake(std::vector<MmttyPost> tail) {
        std::vector<MmttyPost> posts = handshake_;
        posts.insert(posts.end(), tail.begin(), tail.end());
        return posts;
    }
    void ExpectEnded(DWORD timeoutMs) {
        EXPECT_TRUE(mirevan_.WaitForAllEnded(timeoutMs)) << "Mirevan or the stand-in still runs";
        EXPECT_EQ(mirevan_.Rtty("SOUNDCARD"), "0");
    }

    MirevanStage mirevan_;
    std::vector<MmttyPost> handshake_;
};

TEST_F(MirevanShutdown, RelayedCommandKeepsMirevanRunning) {
    StartAndShakeHands();
    mirevan_.PostHost(2027, 5, 7);
    ASSERT_TRUE(mirevan_.WaitForMmttyPosts(4, kWaitMs));
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 5, 7}}));
    EXPECT_TRUE(mirevan_.MirevanRunning());
    EXPECT_EQ(mirevan_.Rtty("SOUNDCARD"), "1");
}

TEST_F(MirevanShutdown, RelayedExitIsFollowedByTheExitCommand) {
    StartAndShakeHands();
    mirevan_.PostHost(2027, 2, 9);
    ExpectEnded(kWaitMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 9}, {1, 2, 0}}));
}

TEST_F(MirevanShutdown, OtherMessageWithWParamTwoSendsOneExitCommand) {
    StartAndShakeHands();
    mirevan_.PostHost(2030, 2, 9);
    ExpectEnded(kWaitMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 0}}));
    EXPECT_EQ(mirevan_.Stage().Process().ExitCode(), 0u);
}

TEST_F(MirevanShutdown, CloseRequestToTheCommandWindowDoesNothing) {
    StartAndShakeHands();
    mirevan_.PostHost(WM_CLOSE, 0, 0);
    mirevan_.PostHost(2027, 5, 7);  // handled after the close request
    ASSERT_TRUE(mirevan_.WaitForMmttyPosts(4, kWaitMs));
    EXPECT_TRUE(mirevan_.MirevanRunning());
    EXPECT_TRUE(IsWindow(mirevan_.CommandWindow()));
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 5, 7}}));
}

TEST_F(MirevanShutdown, MainWindowClosedFromOutsideSendsOneExitCommand) {
    StartAndShakeHands();
    PostMessageA(mirevan_.MainWindow(), WM_CLOSE, 0, 0);
    ExpectEnded(kWaitMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 0}}));
}

TEST_F(MirevanShutdown, QuitPostedToTheThreadSendsOneExitCommand) {
    StartAndShakeHands();
    PostThreadMessageA(GetWindowThreadProcessId(mirevan_.MainWindow(), nullptr), WM_QUIT, 0, 0);
    ExpectEnded(kWaitMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 0}}));
}

// Each window lets the session end; its end runs the main window's close handling before the
// window has answered, since the system may end the process right then.
TEST_F(MirevanShutdown, EveryWindowLetsTheSessionEndAndItsEndTellsMmttyToExit) {
    auto send = [](HWND window, UINT message, WPARAM wParam) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(window, message, wParam, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
        return answer;
    };
    StartAndShakeHands();
    for (HWND window : {mirevan_.CommandWindow(), mirevan_.MainWindow(), mirevan_.Dummy1()}) {
        EXPECT_NE(send(window, WM_QUERYENDSESSION, 0), 0u) << "a window blocks the end of the session";
        send(window, WM_ENDSESSION, FALSE);
    }
    EXPECT_TRUE(mirevan_.MirevanRunning());
    EXPECT_EQ(mirevan_.Rtty("SOUNDCARD"), "1");

    send(mirevan_.CommandWindow(), WM_ENDSESSION, TRUE);
    EXPECT_EQ(mirevan_.Rtty("SOUNDCARD"), "0");
    ExpectEnded(kWaitMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 0}}));
}

// A program that does not obey its exit command is ended a few seconds after it.
TEST_F(MirevanShutdown, HungProgramIsEndedAfterItsExitCommand) {
    mirevan_.HangStandInAtExit();
    StartAndShakeHands();
    mirevan_.PostHost(2030, 2);
    ExpectEnded(2 * kWaitMs + mirevan::kMmttyExitGraceMs);  // margin for a busy machine
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 0}}));
}

TEST_F(MirevanShutdown, ProgramThatNeverMadeItsWindowIsEndedAfterTheExitCommand) {
    mirevan_.DelayStandInWindow(standin::kMaxWindowDelayMs);
    mirevan_.Start();
    mirevan_.PostHost(2030, 2);
    ExpectEnded(2 * kWaitMs + mirevan::kMmttyExitGraceMs);  // margin for a busy machine
    EXPECT_TRUE(mirevan_.MmttyPosts().empty());
}

// Reads fail as well while the file is held, so Timer1 reads 0 and ends Mirevan: an end the
// failed writes caused, since the announcement's "SOUNDCARD" = "1" never reached the file.
TEST_F(MirevanShutdown, LockedExchangeFileIsReportedOnceAndTheWatchdogEndExitsNonZero) {
    mirevan_.Exchange().WriteIni("RTTY-DATA", "SOUNDCARD", "0");
    HANDLE lock = CreateFileA(mirevan_.Stage().PathOf("TOLMIRA.INI").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    mirevan_.Start();
    host::ModuleProcess& process = mirevan_.Stage().Process();
    HWND box = host::WaitForMessageBox(process, "Mirevan for Tolmira V1.0", kWaitMs);
    ASSERT_NE(box, nullptr);
    std::string text = host::MessageBoxText(box);
    EXPECT_NE(text.find("cannot write the exchange file"), std::string::npos) << text;
    host::PressOk(box);
    ASSERT_TRUE(host::WaitUntil([&] { return !IsWindow(box); }, kWaitMs));
    // A report the RTTY program sends fails to be written too, without a second box.
    mirevan_.TellStandIn(standin::kControlNotify, mmtty::kNoteWidth, 45);
    bool secondBox = false;
    ASSERT_TRUE(host::WaitUntil(
        [&] {
            if (host::WaitForMessageBox(process, "Mirevan for Tolmira V1.0", 0)) secondBox = true;
            return !process.Running();
        },
        kSoundcardWatchdogMs));
    EXPECT_FALSE(secondBox);
    EXPECT_EQ(process.ExitCode(), static_cast<DWORD>(kExitExchangeFileUnwritable));
    CloseHandle(lock);
    EXPECT_TRUE(mirevan_.WaitForAllEnded(kWaitMs));
}

TEST_F(MirevanShutdown, EndeSendsTheExitCommandTwice) {
    StartAndShakeHands();
    PostMessageA(host::Control(mirevan_.MainWindow(), mirevan::kEndeId), BM_CLICK, 0, 0);
    ExpectEnded(kWaitMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 0}, {1, 2, 0}}));
}

TEST_F(MirevanShutdown, HostWritingSoundcardZeroEndsMirevanAtTheNextWatchdogTick) {
    StartAndShakeHands();
    // Any number but 0 keeps Mirevan running through the first tick, 10 s after start-up began.
    mirevan_.Exchange().WriteIni("RTTY-DATA", "SOUNDCARD", "7");
    EXPECT_TRUE(host::HoldsFor(
        [&] { return mirevan_.MirevanRunning() && mirevan_.MmttyPosts() == AfterHandshake({}); }, 10500));
    mirevan_.Exchange().WriteIni("RTTY-DATA", "SOUNDCARD", "0");
    ExpectEnded(kSoundcardWatchdogMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({{1, 2, 0}, {1, 2, 0}}));
}

TEST_F(MirevanShutdown, VanishedMmttyEndsMirevanThroughBothWatchdogs) {
    StartAndShakeHands();
    mirevan_.TellStandIn(standin::kControlVanish);
    ExpectEnded(kVanishWatchdogMs);
    EXPECT_EQ(mirevan_.MmttyPosts(), AfterHandshake({}));
}

TEST_F(MirevanShutdown, MmttyThatNeverAnnouncesIsToldToExitAtTheFirstWatchdogTick) {
    mirevan_.SilenceStandIn();
    mirevan_.Start();
    int32_t dummy1 = mirevan_.Dummy1Number();
    ExpectEnded(kSoundcardWatchdogMs);
    // Whether Mirevan's lookup half a second after the start already finds the program's window
    // depends on how fast Wine starts it; either way the exit command reaches it at the first tick.
    const std::vector<MmttyPost> foundAtLookup{{1, 0, dummy1}, {1, 1, 0}, {1, 2, 0}, {1, 2, 0}};
    const std::vector<MmttyPost> foundAtExit{{1, 2, 0}, {1, 2, 0}};
    const std::vector<MmttyPost> posts = mirevan_.MmttyPosts();
    EXPECT_TRUE(posts == foundAtLookup || posts == foundAtExit) << ::testing::PrintToString(posts);
}

}  // namespace
}  // namespace tolmira::testing
