// The open RTTY program's station, simulated band and recordings with the real modem: what one
// station sends another decodes, in every speed and shift the program offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/mmtty/simulated_rtty_band.h"
#include "engines/mmtty/station.h"
#include "engines/mmtty/wav_recording.h"
#include "modems/audio/wav_file.h"
#include "tests/support/temp_dir.h"

namespace tolmira::mmtty {
namespace {

// StopSending right after StartSending still lets the queued text go out, as the decode tests
// expect. Render then runs until it returns 0, after which Sending must be false. Half a second of
// silence (4000 samples at 8000 per second) is added at each end.
std::vector<int16_t> Send(Station& station, const std::string& text) {
    station.Queue(text);
    station.StartSending();
    station.StopSending();
    std::vector<int16_t> audio(4000, 0);  // half a second of silence ahead
    int16_t block[800];
    // n is assigned in the condition, so the loop ends on the first empty render.
    for (size_t n; (n = station.Render(block, 800)) > 0;) audio.insert(audio.end(), block, block + n);
    EXPECT_FALSE(station.Sending());
    audio.resize(audio.size() + 4000, 0);
    return audio;
}

std::string Hear(Station& station, const std::vector<int16_t>& audio) {
    std::string decoded;
    // In the sound card's 100 ms blocks.
    for (size_t at = 0; at < audio.size(); at += 800) {
        // The last block may be shorter than 800 samples.
        station.Receive(audio.data() + at, std::min<size_t>(800, audio.size() - at), decoded);
    }
    return decoded;
}

// The text only has to appear somewhere after the ryry lead. Heard text comes back in uppercase,
// as the NEW TEXT check below shows. The cases cover the default tones, reversal, an 850 Hz shift
// at 50 baud, 425 Hz at 75 baud, and a reversed 200 Hz shift.
TEST(MmttyStation, WhatOneStationSendsAnotherDecodes) {
    struct Case {
        int markHz, shiftHz, centiBaud;
        bool reverse;
    };
    const Case cases[] = {{2125, 170, 4545, false}, {2125, 170, 4545, true}, {1275, 850, 5000, false},
                          {1500, 425, 7500, false}, {2125, 200, 4545, true}};
    const std::string text = "CQ CQ DE K9TEST 599 73 ";
    for (const Case& c : cases) {
        ProgramSettings settings;
        settings.markHz = c.markHz;
        settings.shiftHz = c.shiftHz;
        settings.centiBaud = c.centiBaud;
        settings.reverse = c.reverse;
        Station sender(settings), receiver(settings);
        std::string heard = Hear(receiver, Send(sender, "ryry " + text));
        EXPECT_NE(heard.find(text), std::string::npos) << c.markHz << "/" << c.shiftHz << "/" << c.centiBaud
                                                       << (c.reverse ? " reversed" : "") << ": " << heard;
    }
}

// Sending starts before anything is queued and three 100 ms blocks are rendered. The abort then
// ends sending and drops the queue, so Render returns 0. The aborted words never appear, not even
// in the next transmission.
TEST(MmttyStation, TextWaitsForTheLeadInAndAnAbortDropsIt) {
    ProgramSettings settings;
    Station sender(settings), receiver(settings);
    sender.StartSending();
    sender.Queue("ABORTED TEXT");
    int16_t block[800];
    std::vector<int16_t> audio;
    // Each Render result says how many samples of block to keep.
    for (int i = 0; i < 3; ++i) audio.insert(audio.end(), block, block + sender.Render(block, 800));
    EXPECT_TRUE(sender.Sending());
    sender.AbortSending();
    EXPECT_FALSE(sender.Sending());
    EXPECT_EQ(sender.Render(block, 800), 0u);
    // Three blocks were still idle: nothing of the text went out.
    std::string heard = Hear(receiver, audio);
    EXPECT_EQ(heard.find("AB"), std::string::npos) << heard;
    // The next transmission sends only what is queued for it, after its own lead-in.
    heard = Hear(receiver, Send(sender, "new text"));
    EXPECT_NE(heard.find("NEW TEXT"), std::string::npos) << heard;
    EXPECT_EQ(heard.find("ABORTED"), std::string::npos) << heard;
}

// The default values come first. Then reverse with mark 1500 gives space 1500-170 = 1330, and
// Values reports its argument as ptt.
TEST(MmttyStation, ReportsTheSetTonesAndFollowsNewSettings) {
    ProgramSettings settings;
    Station station(settings);
    StationValues values = station.Values(false);
    EXPECT_EQ(values.markHz, 2125);
    EXPECT_EQ(values.spaceHz, 2295);
    EXPECT_EQ(values.shiftHz, 170);
    EXPECT_EQ(values.centiBaud, 4545);
    EXPECT_EQ(values.ptt, 0);
    settings.reverse = true;
    settings.markHz = 1500;
    settings.centiBaud = 7500;
    station.Configure(settings);
    values = station.Values(true);
    EXPECT_EQ(values.markHz, 1500);
    EXPECT_EQ(values.spaceHz, 1330);
    EXPECT_EQ(values.centiBaud, 7500);
    EXPECT_EQ(values.ptt, 1);
}

TEST(MmttyStation, SimulatedBandCarriesItsLinesAndRepeatsExactly) {
    ProgramSettings settings;
    settings.bandSnrDb = 20;
    settings.bandFading = BandFading::None;
    SimulatedRttyBand band(settings), again(settings);
    std::vector<int16_t> audio(8000 * 16), second(audio.size());
    ASSERT_EQ(band.Fill(audio.data(), audio.size()), audio.size());
    ASSERT_EQ(again.Fill(second.data(), second.size()), second.size());
    EXPECT_EQ(audio, second) << "the same settings give the same band";
    Station station(settings);
    std::string heard = Hear(station, audio);
    EXPECT_NE(heard.find(SimulatedRttyBand::Line(1)), std::string::npos) << heard;
}

// The 12345 samples are written as i*7 narrowed to int16 and read back as 10000, then the
// remaining 2345, then 0, so each sample comes out once. problem starts non-empty, so the first
// check shows a successful open clears it.
TEST(MmttyStation, RecordingGivesItsSamplesOnceAndNamesWhatIsWrong) {
    testing::TempDir dir;
    std::string path = (dir.Path() / "rx.wav").string();
    std::vector<int16_t> written(12345);
    for (size_t i = 0; i < written.size(); ++i) written[i] = static_cast<int16_t>(i * 7);
    ASSERT_EQ(audio::WriteWavMono16(path, written, 8000), "");
    std::string problem = "not read";
    auto recording = OpenWavRecording(path, problem);
    EXPECT_EQ(problem, "");
    std::vector<int16_t> read(10000);
    EXPECT_EQ(recording->Fill(read.data(), read.size()), 10000u);
    // read.data() + 0 is the same buffer. The second fill overwrites only its first 2345 entries,
    // so read[2344] holds the last written sample.
    EXPECT_EQ(recording->Fill(read.data() + 0, read.size()), 2345u);
    EXPECT_EQ(read[2344], written[12344]);
    EXPECT_EQ(recording->Fill(read.data(), read.size()), 0u);

    // An empty path and a missing file both give null with problem set.
    for (const std::string& bad : {std::string(), (dir.Path() / "missing.wav").string()}) {
        EXPECT_EQ(OpenWavRecording(bad, problem), nullptr) << bad;
        EXPECT_NE(problem, "") << bad;
    }
}

}  // namespace
}  // namespace tolmira::mmtty
