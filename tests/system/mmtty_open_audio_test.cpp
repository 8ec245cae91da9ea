// Mirevan with the open RTTY program on real audio: RTTY from a WAV played into the private sound
// server (or named in the program's settings file) arrives in the ring as the host reads it; a
// transmission keys the PTT, goes out on the band where the test hears and decodes it, and is
// released by a stop, by the time limit, and when Mirevan dies while it is on the air.
#include <gtest/gtest.h>

#include <string>

#include "band_recorder.h"
#include "mirevan_ids.h"
#include "mmtty_protocol.h"
#include "open_mmtty_stage.h"
#include "ring_follower.h"
#include "wav_file.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;
constexpr char kText[] = "CQ CQ CQ DE K9TEST K9TEST PSE K";
constexpr char kNewText[] = "QRL? DE N0FAKE N0FAKE";
// Well above the program's squelch and the modem's 1 % point, so a miss is the program's fault.
constexpr double kSnrDb = 10.0;

std::string WriteRttyWav(OpenMmttyStage& stage, const std::string& name, uint64_t seed) {
    std::string path = stage.Mirevan().Stage().PathOf(name);
    EXPECT_EQ(audio::WriteWavMono16(path, RttyAudio(std::string("RYRYRYRY ") + kText + "\r\n", kSnrDb, seed), 8000),
              "");
    return path;
}

// Played audio goes through Wine's sound and the sound server, which on a machine short of CPU
// drop a block now and then: a copy ruined that way is tried again, a few times.
constexpr int kAttempts = 3;

bool Copied(const std::string& heard, const std::string& sent) {
    return CopyErrors(heard, sent) <= sent.size() / kCopyErrorDivisor;
}

// The ring as the host reads it, until the text read is done or the time is over.
template <typename Done>
std::string ReadRingUntil(host::RingFollower& ring, Done done, DWORD timeoutMs) {
    std::string text;
    host::WaitUntil(
        [&] {
            for (int32_t code : ring.Poll()) text += static_cast<char>(code);
            return done(text);
        },
        timeoutMs);
    return text;
}

bool StatusShows(OpenMmttyStage& stage, const char* words) {
    return host::WaitUntil([&] { return stage.StatusLine().find(words) != std::string::npos; }, kWaitMs);
}

TEST(MmttyOpenSoundServerReceive, TextFromAWavPlayedIntoTheServerReachesTheRing) {
    RequireSoundServer();
    OpenMmttyStage stage;
    stage.SetStartOption("-s");
    std::string wav = WriteRttyWav(stage, "played.wav", 11);
    stage.Start();
    EXPECT_EQ(stage.StatusLine().find("sound input:"), std::string::npos) << stage.StatusLine();
    host::RingFollower ring(stage.Mirevan().Exchange());
    std::string text;
    for (int attempt = 0; attempt < kAttempts && !Copied(text, kText); ++attempt) {
        ASSERT_TRUE(PlaySoundA(wav.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT));
        text = ReadRingUntil(ring, [](const std::string& t) { return Copied(t, kText) && t.back() == '\n'; }, 8000);
    }
    EXPECT_TRUE(Copied(text, kText)) << "the host read: " << text;
}

TEST(MmttyOpenAudio, RecordingNamedInTheSettingsFileIsDecodedWithTheROption) {
    OpenMmttyStage stage;
    stage.SetStartOption("-r");
    WriteRttyWav(stage, "rx.wav", 12);
    stage.SetProgramSetting("AUDIO", "WAVFILE", "rx.wav");
    stage.Start();
    // Read from the file, not played: nothing may be lost on the way.
    host::RingFollower ring(stage.Mirevan().Exchange());
    std::string text =
        ReadRingUntil(ring, [](const std::string& t) { return t.find(kText) != std::string::npos; }, 15000);
    EXPECT_NE(text.find(kText), std::string::npos) << "the host read: " << text;
}

TEST(MmttyOpenAudio, MissingRecordingIsNamedInTheStatusLine) {
    OpenMmttyStage stage;
    stage.SetStartOption("-r");
    stage.SetProgramSetting("AUDIO", "WAVFILE", "nowhere.wav");
    stage.Start();
    EXPECT_TRUE(StatusShows(stage, "nowhere.wav")) << stage.StatusLine();
}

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

// Decoding what the server heard is what the other transmission tests leave out.
class MmttyOpenSoundServerTransmit : public MmttyOpenTransmit {};

TEST_F(MmttyOpenSoundServerTransmit, TransmissionKeysSendsTheTextAndReleasesThePtt) {
    stage_.Start();
    ASSERT_TRUE(Ptt(0, kWaitMs));
    std::string heard;
    for (int attempt = 0; attempt < kAttempts && !Copied(heard, kText); ++attempt) {
        BandRecorder band;
        ASSERT_TRUE(band.Start());
        SendText(std::string("ryry ") + kText);
        stage_.Command(mmtty::kCmdSendChar, ' ');
        stage_.Command(mmtty::kCmdTxStart);
        ASSERT_TRUE(Ptt(1, kWaitMs));
        EXPECT_TRUE(StatusShows(stage_, "keyed")) << stage_.StatusLine();
        stage_.Command(mmtty::kCmdTxStop);
        // About 6 characters a second, and the closing idle.
        ASSERT_TRUE(Ptt(0, 15000)) << "the PTT was not released";
        EXPECT_TRUE(StatusShows(stage_, "released")) << stage_.StatusLine();
        heard = DecodeRtty(band.Stop());
    }
    EXPECT_TRUE(Copied(heard, kText)) << "heard on the band: " << heard;
    EXPECT_EQ(GlobalFindAtomA((std::string("ryry ") + kText).c_str()), 0) << "the text's atom was left behind";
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
    std::string heard = DecodeRtty(band.Stop());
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
    EXPECT_TRUE(StatusShows(stage_, "monitor only")) << stage_.StatusLine();
    EXPECT_EQ(stage_.Mirevan().Rtty(mirevan::kTxmPttEvent), "0");
}

}  // namespace
}  // namespace tolmira::testing
