// Mirevan with the open RTTY program on real audio: RTTY played on the private sound server's band
// (or named in the program's settings file) arrives in the ring as the host reads it, also after
// the sound card went away and came back.
#include <gtest/gtest.h>

#include <string>

#include "modems/audio/wav_file.h"
#include "tests/system/support/band_desk.h"
#include "tests/system/support/hostile_recordings.h"
#include "tests/system/support/open_mmtty_stage.h"
#include "tests/system/support/rtty_audio.h"
#include "tools/host/ring_follower.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;
constexpr DWORD kServerReturnMs = 20000;  // as long as the PSK31 engine's test waits for its return
constexpr char kText[] = "CQ CQ CQ DE K9TEST K9TEST PSE K";
// Well above the program's squelch and the modem's 1 % point, so a miss is the program's fault.
constexpr double kSnrDb = 10.0;

std::vector<int16_t> RttyCall(uint64_t seed) {
    return RttyAudio(std::string("RYRYRYRY ") + kText + "\r\n", kSnrDb, seed);
}

// Whether one of the lines read is the text, copied.
bool SomeLineCopied(const std::string& read) {
    size_t from = 0;
    for (size_t end = read.find('\n'); end != std::string::npos; from = end + 1, end = read.find('\n', from)) {
        if (Copied(read.substr(from, end - from), kText)) return true;
    }
    return false;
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

TEST(MmttyOpenSoundServerReceive, TextPlayedOnTheBandReachesTheRing) {
    RequireSoundServer();
    OpenMmttyStage stage;
    stage.SetStartOption("-s");
    stage.Start();
    EXPECT_EQ(stage.StatusLine().find("sound input:"), std::string::npos) << stage.StatusLine();
    host::RingFollower ring(stage.Mirevan().Exchange());
    // A call spoiled by a block Wine's sound lost on a busy machine is played once more; each call
    // read must be a copy on its own.
    std::string text;
    for (int call = 0; call < 2 && !Copied(text, kText); ++call) {
        ASSERT_TRUE(PlayOnBand(RttyCall(11))) << "the band desk did not play";
        text = ReadRingUntil(ring, [](const std::string& t) { return Copied(t, kText) && t.back() == '\n'; }, 8000);
    }
    EXPECT_TRUE(Copied(text, kText)) << "the host read: " << text;
}

// After the sound server went away and came back the program stayed deaf until restarted. The
// station calls twice and one copy will do: on a busy machine the stream opened anew now and then
// loses or repeats a block early on, and a block lost inside a call costs characters (the
// receiver's own tests bound how many); what counts here is that the program hears again.
TEST(MmttyOpenSoundServerReceive, ASoundCardThatComesBackIsReopenedAndHeardAgain) {
    RequireSoundServer();
    OpenMmttyStage stage;
    stage.SetStartOption("-s");
    stage.Start();
    SoundServerFaults server;
    ASSERT_TRUE(server.Kill());
    EXPECT_TRUE(stage.StatusShows("sound input: nothing recorded", kWaitMs)) << stage.StatusLine();
    ASSERT_TRUE(server.Revive());
    // The program reopens the card every second, and each reopen succeeds at once; but in about one
    // run in fifteen Wine's recorder delivered nothing for some seconds after the server came back
    // (six at most in thirty runs), however often it was opened anew.
    EXPECT_TRUE(stage.StatusShows("sound input: recording again", kServerReturnMs)) << stage.StatusLine();
    host::RingFollower ring(stage.Mirevan().Exchange());
    // The ring holds 50 characters, a call 42: the host reads after each call.
    std::string text;
    for (int call = 0; call < 2 && !SomeLineCopied(text); ++call) {
        ASSERT_TRUE(PlayOnBand(RttyCall(13))) << "the band desk did not play";
        text += ReadRingUntil(ring, SomeLineCopied, 8000);
    }
    EXPECT_TRUE(SomeLineCopied(text)) << "the host read: " << text << "\nstatus line: " << stage.StatusLine();
}

// A plain recording, and one far larger than a 32-bit program can hold in memory (sparse on
// disk): both read as they play.
TEST(MmttyOpenAudio, RecordingNamedInTheSettingsFileIsDecodedWithTheROption) {
    for (const uint64_t hugeBytes : {uint64_t{0}, uint64_t{3'000'000'000}}) {
        OpenMmttyStage stage;
        stage.SetStartOption("-r");
        const std::string path = stage.Mirevan().Stage().PathOf("rx.wav");
        if (hugeBytes == 0) {
            EXPECT_EQ(audio::WriteWavMono16(path, RttyCall(12), 8000), "");
        } else {
            ASSERT_TRUE(WriteHugeWav(path, RttyCall(13), hugeBytes)) << "no room for a sparse file of 3 GB";
        }
        stage.SetProgramSetting("AUDIO", "WAVFILE", "rx.wav");
        stage.Start();
        // Read from the file, not played: nothing may be lost on the way.
        host::RingFollower ring(stage.Mirevan().Exchange());
        std::string text =
            ReadRingUntil(ring, [](const std::string& t) { return t.find(kText) != std::string::npos; }, 15000);
        EXPECT_NE(text.find(kText), std::string::npos) << hugeBytes << " bytes; the host read: " << text;
    }
}

// A recording that cannot be read (missing, or with a chunk size that wraps a 32-bit position)
// leaves the program running, with the reason in its status line.
TEST(MmttyOpenAudio, ARecordingThatCannotBeReadIsNamedInTheStatusLine) {
    struct Case {
        const char* file;
        const char* words;
    };
    for (const Case& c : {Case{"nowhere.wav", "nowhere.wav: cannot open"}, Case{"wrapping.wav", "no format chunk"}}) {
        OpenMmttyStage stage;
        stage.SetStartOption("-r");
        WriteWrappingChunkWav(stage.Mirevan().Stage().PathOf("wrapping.wav"));
        stage.SetProgramSetting("AUDIO", "WAVFILE", c.file);
        stage.Start();
        EXPECT_TRUE(stage.StatusShows(c.words, kWaitMs)) << stage.StatusLine();
    }
}

TEST(MmttyOpenAudio, ASettingsFileThatCannotBeReadIsNamedInTheStatusLine) {
    OpenMmttyStage stage;
    stage.SetStartOption("-t");
    ASSERT_TRUE(CreateDirectoryA(stage.Mirevan().Stage().PathOf("mmtty-open.ini").c_str(), nullptr));
    stage.Start();
    EXPECT_TRUE(stage.StatusShows("mmtty-open.ini is a folder: running on the default settings", kWaitMs))
        << stage.StatusLine();
}

}  // namespace
}  // namespace tolmira::testing
