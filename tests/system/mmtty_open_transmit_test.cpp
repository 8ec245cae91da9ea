// Mirevan with the open RTTY program transmitting through Wine's wave audio into the private sound
// server: a transmission keys the PTT, goes out on the band where the test hears and decodes it,
// and is released by a stop, by the time limit, when the sound card stops taking audio, and when
// Mirevan dies while it is on the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/mmtty_protocol.h"
#include "rtty_module/mirevan_ids.h"
#include "tests/system/support/band_desk.h"
#include "tests/system/support/open_mmtty_stage.h"
#include "tests/system/support/rtty_audio.h"
#include "tools/modem/rtty_signal.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;
constexpr char kText[] = "CQ CQ CQ DE K9TEST K9TEST PSE K";
constexpr char kNewText[] = "QRL? DE N0FAKE N0FAKE";

class MmttyOpenTransmit : public ::testing::Test {
protected:
    void SetUp() override {
        RequireSoundServer();
        // Receiving from the simulated band, sending to the sound card.
        stage_.SetStartOption("-t");
    }
    void SendText(const std::string& text) {
        ATOM atom = GlobalAddAtomA(text.c_str());
        ASSERT_NE(atom, 0);
        stage_.Command(mmtty::kCmdSendText, atom);
    }
    bool Ptt(int32_t value, DWORD timeoutMs) {
        return stage_.WaitForReport(mirevan::kTxmPttEvent, value, timeoutMs);
    }
    OpenMmttyStage stage_;
};

// Decoding what the band carried is what the other transmission tests leave out.
class MmttyOpenSoundServerTransmit : public MmttyOpenTransmit {};

TEST_F(MmttyOpenSoundServerTransmit, TransmissionKeysSendsTheTextAndReleasesThePtt) {
    stage_.Start();
    ASSERT_TRUE(Ptt(0, kWaitMs));
    BandRecorder band;
    ASSERT_TRUE(band.Start()) << "the band desk did not record";
    SendText(std::string("ryry ") + kText);
    stage_.Command(mmtty::kCmdSendChar, ' ');
    stage_.Command(mmtty::kCmdTxStart);
    ASSERT_TRUE(Ptt(1, kWaitMs));
    EXPECT_TRUE(stage_.StatusShows("keyed", kWaitMs)) << stage_.StatusLine();
    stage_.Command(mmtty::kCmdTxStop);
    // About 6 characters a second, and the closing idle.
    ASSERT_TRUE(Ptt(0, 15000)) << "the PTT was not released";
    EXPECT_TRUE(stage_.StatusShows("released", kWaitMs)) << stage_.StatusLine();
    const std::string heard = modem::DecodeRtty(rtty::Settings{}, band.Stop());
    EXPECT_TRUE(Copied(heard, kText)) << "heard on the band: " << heard;
    EXPECT_EQ(GlobalFindAtomA((std::string("ryry ") + kText).c_str()), 0) << "the text's atom was left behind";
}

// Waiting for a playout that never came kept the PTT keyed until the time limit (600 s by
// default), with nothing said.
TEST_F(MmttyOpenTransmit, AnOutputThatStopsTakingAudioReleasesThePttWithinASecond) {
    stage_.Start();
    SendText(kText);
    stage_.Command(mmtty::kCmdTxStart);
    ASSERT_TRUE(Ptt(1, kWaitMs));
    Sleep(1000);  // on the air for a while
    SoundServerFaults server;
    ASSERT_TRUE(server.Freeze());
    EXPECT_TRUE(Ptt(0, 1000)) << "the PTT stayed keyed";
    // The program's window may wait for the frozen device while it closes it.
    ASSERT_TRUE(server.Thaw());
    EXPECT_TRUE(stage_.StatusShows("takes no more audio", kWaitMs)) << stage_.StatusLine();
    EXPECT_TRUE(stage_.StatusShows("released", kWaitMs)) << stage_.StatusLine();
}

TEST_F(MmttyOpenTransmit, HostThatNeverSaysStopIsCutOffByTheTimeLimit) {
    stage_.SetProgramSetting("PTT", "TIMEOUT", "10");
    stage_.Start();
    stage_.Command(mmtty::kCmdTxStart);
    ASSERT_TRUE(Ptt(1, kWaitMs));
    DWORD keyedAt = GetTickCount();
    EXPECT_TRUE(Ptt(0, 15000));
    EXPECT_GE(GetTickCount() - keyedAt, 9000u) << "released before the limit";
}

TEST_F(MmttyOpenTransmit, AbortReleasesAtOnceAndDropsTheText) {
    stage_.Start();
    SendText(kText);
    stage_.Command(mmtty::kCmdTxStart);
    ASSERT_TRUE(Ptt(1, kWaitMs));
    stage_.Command(mmtty::kCmdTxAbort);
    EXPECT_TRUE(Ptt(0, 1000));
    // Nothing of the dropped text goes out with the next transmission.
    BandRecorder band;
    ASSERT_TRUE(band.Start());
    SendText(kNewText);
    stage_.Command(mmtty::kCmdTxStart);
    stage_.Command(mmtty::kCmdTxStop);
    ASSERT_TRUE(Ptt(1, kWaitMs));
    EXPECT_TRUE(Ptt(0, 10000));
    // (What the new transmission carries is checked where no busy machine drops audio: the
    // station's native tests.)
    std::string heard = modem::DecodeRtty(rtty::Settings{}, band.Stop());
    EXPECT_FALSE(Copied(heard, kText)) << heard;
}

TEST_F(MmttyOpenTransmit, MirevanDyingWhileOnTheAirEndsTheTransmissionAndTheProgram) {
    stage_.Start();
    BandRecorder band;
    ASSERT_TRUE(band.Start());
    SendText(kText);
    stage_.Command(mmtty::kCmdTxStart);
    ASSERT_TRUE(Ptt(1, kWaitMs));
    Sleep(1000);
    stage_.Mirevan().Stage().Process().Kill();
    EXPECT_TRUE(stage_.Mirevan().WaitForAllEnded(kWaitMs)) << "the program still runs";
    Sleep(1500);
    std::vector<int16_t> heard = band.Stop();
    ASSERT_GT(heard.size(), 8000u);
    auto peak = [](auto first, auto last) {
        int most = 0;
        for (auto s = first; s != last; ++s) most = std::max(most, std::abs(static_cast<int>(*s)));
        return most;
    };
    EXPECT_GT(peak(heard.begin(), heard.end() - 8000), 1000) << "the transmission was not heard";
    EXPECT_LT(peak(heard.end() - 8000, heard.end()), 100) << "something still plays on the band";
}

TEST_F(MmttyOpenTransmit, MonitorOptionNeverKeys) {
    stage_.SetStartOption("-m");
    stage_.Start();
    stage_.Command(mmtty::kCmdTxStart);
    EXPECT_TRUE(stage_.StatusShows("monitor only", kWaitMs)) << stage_.StatusLine();
    EXPECT_EQ(stage_.Mirevan().Rtty(mirevan::kTxmPttEvent), "0");
}

}  // namespace
}  // namespace tolmira::testing
