// The open PSKCore.dll called as Faralon calls it, from a window thread of the test's own: every
// routine exported undecorated with the standard calling convention, the results Faralon relies
// on, the notifications posted to the window given at the start, transmissions into the output
// file, and starts that are refused with the status code that names the fault.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/pskcore_protocol.h"
#include "modems/audio/wav_file.h"
#include "tests/system/support/engine_routines_fixture.h"
#include "tests/system/support/hostile_recordings.h"
#include "tests/system/support/psk31_audio.h"

namespace tolmira::testing {
namespace {

namespace core = tolmira::pskcore;

TEST_F(OpenEngineRoutinesTest, EveryRoutineIsExportedUnderItsPlainName) {
    const char* names[] = {
        core::kStartSoundCard, core::kStopSoundCard, core::kSetRXFrequency, core::kSetRXPSKMode,
        core::kSetFFTMode, core::kGetFFTData, core::kSetAFCLimit, core::kSetSquelchThreshold,
        core::kSetTXFrequency, core::kSetCWIDString, core::kSetComPort, core::kStartTX,
        core::kStopTX, core::kAbortTX, core::kClearTXBuffer, core::kSendTXCharacter,
        core::kSendTXString, core::kGetDLLVersion,
    };
    ASSERT_NE(Load(), nullptr);
    for (const char* name : names) EXPECT_NE(GetProcAddress(library_, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(library_, "fnStartSoundCard@12"), nullptr);
    EXPECT_EQ(GetProcAddress(library_, "_fnStartSoundCard@12"), nullptr);
    EXPECT_EQ(Routine<Void_t>(core::kGetDLLVersion)(), TOLMIRA_PSKCORE_VERSION);
}

TEST_F(OpenEngineRoutinesTest, RecordingDecodesIntoCharactersWithFramesAndASpectrum) {
    const std::string sent = "RYRY de DL1ABC test 1 2 3\r\n";
    WriteWav("rx.wav", Psk31Audio(sent, 1200, 10, 3));
    WriteSettings({"SOURCE=file", "INPUT=rx.wav", "SPEED=2"});
    Routine<Int3_t>(core::kSetRXFrequency)(1200, 25, 0);
    ASSERT_EQ(StartSoundCard(-1), 0);
    Routine<Int3_t>(core::kSetFFTMode)(1, 100, 1);

    // Bins asked for are filled on the 0..100 scale, the others left alone; the signal's bin
    // (1200 Hz / 3.90625 Hz) stands over the band's distant end.
    std::vector<int32_t> bins(core::kFftBins, -7);
    int32_t peak = 0, distant = 0;
    ASSERT_TRUE(PumpUntil([&] {
        Routine<Fft_t>(core::kGetFFTData)(bins.data(), 1, 1000);
        peak = *std::max_element(bins.begin() + 305, bins.begin() + 310);
        distant = bins[900];
        return peak > distant + 20;
    })) << "peak " << peak << " distant " << distant;
    EXPECT_EQ(bins[0], -7);
    EXPECT_EQ(bins[1001], -7);
    EXPECT_TRUE(std::all_of(bins.begin() + 1, bins.begin() + 1001, [](int32_t v) { return v >= 0 && v <= 100; }));

    ASSERT_TRUE(PumpUntil([&] { return Characters().size() >= sent.size(); })) << Characters();
    EXPECT_EQ(Characters(), sent);
    ASSERT_FALSE(Statuses().empty());
    EXPECT_EQ(Statuses().front(), core::kStatusReceive);

    // Frames several times a second, at the receive frequency once the signal is held, with a
    // level on the display's scale.
    const std::vector<Notification> frames = Of(core::kReceiveFrequency);
    ASSERT_GE(frames.size(), 10u);
    const double seconds = (frames.back().tick - frames.front().tick) / 1000.0;
    EXPECT_GE((frames.size() - 1) / seconds, 4.0);
    EXPECT_NEAR(static_cast<double>(frames.back().wParam), 1200, 3);
    for (const Notification& n : frames) EXPECT_TRUE(n.lParam >= 0 && n.lParam <= 100) << n.lParam;
}

// A recording far larger than a 32-bit host can hold in memory starts at once and is decoded as
// it is read: the worker reads it a block at a time.
TEST_F(OpenEngineRoutinesTest, ARecordingLargerThanMemoryIsReadAsItPlays) {
    const std::string sent = "RYRY de DL1ABC big file\r\n";
    ASSERT_TRUE(WriteHugeWav(PathOf("huge.wav"), Psk31Audio(sent, 1200, 10, 5), 3'000'000'000ull))
        << "the test folder cannot hold a sparse file of 3 GB";
    WriteSettings({"SOURCE=file", "INPUT=huge.wav", "SPEED=2"});
    Routine<Int3_t>(core::kSetRXFrequency)(1200, 25, 0);
    ASSERT_EQ(StartSoundCardWithin(-1, kTimeoutMs), 0);
    ASSERT_TRUE(PumpUntil([&] { return Characters().find("big file") != std::string::npos; }))
        << "decoded: " << Characters();
}

TEST_F(OpenEngineRoutinesTest, TransmissionIsReportedAndWrittenToTheOutputFile) {
    WriteSettings({"SOURCE=band", "OUTPUT=tx.wav", "SPEED=4"});
    ASSERT_EQ(StartSoundCard(-1), 0);
    Routine<Int_t>(core::kSetTXFrequency)(1000);
    Routine<IntInt_t>(core::kSetComPort)(1, core::kPttNone);
    Routine<Text_t>(core::kSetCWIDString)("DL1ABC");
    Routine<Text_t>(core::kSendTXString)("dropped");
    Routine<Void_t>(core::kClearTXBuffer)();
    Routine<Int_t>(core::kStartTX)(0);
    Routine<Text_t>(core::kSendTXString)("hello ");
    Routine<IntInt_t>(core::kSendTXCharacter)('w', 0);
    Routine<Text_t>(core::kSendTXString)("orld");
    Routine<Void_t>(core::kStopTX)();
    ASSERT_TRUE(PumpUntil([&] { return StatusSeen(core::kStatusReceive, 2); })) << Statuses().size();
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{core::kStatusReceive, core::kStatusTransmit, core::kStatusFinishing,
                                                core::kStatusReceive}));

    const audio::WavReadResult written = audio::ReadWavMono(PathOf("tx.wav"), 8000);
    ASSERT_EQ(written.error, "");
    // The CW identification follows the text; a PSK31 receiver makes nothing sensible of it.
    EXPECT_EQ(DecodePsk31(written.samples, 1000).substr(0, 11), "hello world");
}

TEST_F(OpenEngineRoutinesTest, AbortEndsTheTransmissionAtOnce) {
    WriteSettings({"SOURCE=band", "OUTPUT=tx.wav"});
    ASSERT_EQ(StartSoundCard(-1), 0);
    Routine<Int_t>(core::kStartTX)(0);
    Routine<Text_t>(core::kSendTXString)(std::string(200, 'e').c_str());
    ASSERT_TRUE(PumpUntil([&] { return StatusSeen(core::kStatusTransmit); }));
    Sleep(300);
    Routine<Void_t>(core::kAbortTX)();
    // Two hundred characters take many seconds; an abort ends within a few blocks.
    EXPECT_TRUE(PumpUntil([&] { return StatusSeen(core::kStatusReceive, 2); }, 1000));
    EXPECT_FALSE(StatusSeen(core::kStatusFinishing));
}

TEST_F(OpenEngineRoutinesTest, NothingIsPostedAfterTheEngineStops) {
    WriteSettings({"SOURCE=band", "SPEED=4"});
    ASSERT_EQ(StartSoundCard(-1), 0);
    ASSERT_TRUE(PumpUntil([&] { return Of(core::kReceiveFrequency).size() >= 3; }));
    Routine<Void_t>(core::kStopSoundCard)();
    Routine<Void_t>(core::kStopSoundCard)();  // also when not running
    PumpUntil([] { return false; }, 100);
    const size_t seen = received_.size();
    PumpUntil([] { return false; }, 500);
    EXPECT_EQ(received_.size(), seen);
}

TEST_F(OpenEngineRoutinesTest, RefusedStartsReturnTheStatusThatNamesTheFault) {
    std::ofstream(dir_.Path() / "notes.wav", std::ios::binary) << "not a recording";
    WriteWrappingChunkWav(PathOf("wrapping.wav"));
    struct Case {
        std::vector<std::string> settings;
        int32_t card;
        int32_t status;
    };
    const Case cases[] = {
        {{}, 57, core::kStatusBadDevice},                                    // no such sound card
        {{"SOURCE=file", "INPUT=missing.wav"}, -1, core::kStatusBadDevice},  // no such file
        {{"SOURCE=file"}, -1, core::kStatusBadDevice},                      // no file named
        {{"SOURCE=file", "INPUT=notes.wav"}, -1, core::kStatusBadFormat},   // not a WAV
        {{"SOURCE=file", "INPUT=wrapping.wav"}, -1, core::kStatusBadFormat},  // a chunk size that wraps
        {{"SOURCE=radio"}, -1, core::kStatusInvalidParameter},              // no such source
    };
    for (const Case& c : cases) {
        WriteSettings(c.settings);
        const std::string row = c.settings.empty() ? "card" : c.settings.back();
        const int32_t status = StartSoundCardWithin(c.card, kTimeoutMs);
        ASSERT_NE(status, kHung) << row << ": fnStartSoundCard did not return";
        EXPECT_EQ(status, c.status) << row;
    }
    PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(received_.empty()) << "a refused start notifies nothing";
}

}  // namespace
}  // namespace tolmira::testing
