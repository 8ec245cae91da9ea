/*
 * Drives a pskcore Session through its public calls, with a notifier and a key line that record
 * everything done to them. Audio comes from a psk31 Transmitter and is checked with a psk31
 * Receiver. Nothing is posted before Begin or after End. A transmission goes StartTransmit, Queue,
 * StopTransmit, then Transmit block by block until AwaitingPlayout, and TransmissionPlayed unkeys
 * and returns to receive. AbortTransmit with CutOff, and End, stop a transmission at once. The
 * tests pin down when the line is keyed, the status order, the mode a transmission uses,
 * search-range limits and spectrum filling.
 */
#include "engines/pskcore/engine_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/pskcore_protocol.h"
#include "modems/psk31/psk31_modem.h"
#include "tests/support/recording_key_line.h"

namespace tolmira::pskcore {
namespace {

using tolmira::testing::RecordingKeyLine;

struct Posted {
    uint32_t message;
    int32_t wParam;
    int32_t lParam;
};

// Keeps every posted message in order. Of gives the wParam of one message kind, and Characters
// reads kReceivedChar wParams back as text.
class RecordingNotifier final : public Notifier {
public:
    void Notify(uint32_t message, int32_t wParam, int32_t lParam) override { posted.push_back({message, wParam, lParam}); }
    std::vector<int32_t> Statuses() const { return Of(kStatus); }
    std::string Characters() const {
        std::string text;
        for (int32_t code : Of(kReceivedChar)) text += static_cast<char>(code);
        return text;
    }
    std::vector<int32_t> Of(uint32_t message) const {
        std::vector<int32_t> values;
        for (const Posted& p : posted) {
            if (p.message == message) values.push_back(p.wParam);
        }
        return values;
    }
    std::vector<Posted> posted;
};

// Half a second of silence on each side lets a receiver settle before the signal and flush after
// it. Here Start comes before Queue, while other tests queue first.
std::vector<int16_t> Keyed(const std::string& text, double hz, psk31::Mode mode = psk31::Mode::Bpsk) {
    psk31::Transmitter transmitter({.frequencyHz = hz, .mode = mode});
    transmitter.Start();
    transmitter.Queue(text);
    transmitter.Stop();
    std::vector<int16_t> samples(psk31::kSampleRateHz / 2, 0);
    int16_t block[512];
    // got starts at 1 only to enter the loop; rendering stops at the first block that returns no
    // samples, which ends the transmission.
    for (size_t got = 1; got > 0;) {
        got = transmitter.Render(block, std::size(block));
        samples.insert(samples.end(), block, block + got);
    }
    samples.insert(samples.end(), psk31::kSampleRateHz / 2, 0);
    return samples;
}

// The text comes from a fresh receiver searching ±25 Hz around hz, independent of the session
// under test.
std::string Decoded(const std::vector<int16_t>& samples, double hz, psk31::Mode mode = psk31::Mode::Bpsk) {
    psk31::Receiver receiver({.frequencyHz = hz, .searchHz = 25, .mode = mode});
    std::string text;
    receiver.Process(samples.data(), samples.size(), text);
    // A second of silence lets the decoder give out what it still holds.
    const std::vector<int16_t> silence(psk31::kSampleRateHz, 0);
    receiver.Process(silence.data(), silence.size(), text);
    return text;
}

class PskcoreSessionTest : public ::testing::Test {
protected:
    // Renders the transmission until its end, as the worker does, block by block.
    std::vector<int16_t> PlayOut(size_t limit = 60 * psk31::kSampleRateHz) {
        // The loop ends when the session goes off air, starts awaiting playout, or passes the
        // limit, 60 s by default, so a transmission that never ends cannot hang the test.
        std::vector<int16_t> out;
        int16_t block[256];
        while (session_.OnAir() && !session_.AwaitingPlayout() && out.size() < limit) {
            const size_t got = session_.Transmit(block, std::size(block));
            out.insert(out.end(), block, block + got);
        }
        return out;
    }

    RecordingNotifier notifier_;
    RecordingKeyLine keyLine_;
    // Declared after notifier_ and keyLine_, so both exist before the Session is built with
    // references to them.
    Session session_{notifier_, keyLine_};
};

TEST_F(PskcoreSessionTest, ReceivedAudioGivesEachCharacterAndAFrameEveryThousandSamples) {
    const std::string sent = "CQ CQ de DL1ABC pse k\r\n";
    session_.SetReceiveFrequency(1200, 25);
    session_.Begin();
    const std::vector<int16_t> audio = Keyed(sent, 1205);
    // Any block size gives the same: the engine's blocks are the card's buffers.
    for (size_t at = 0; at < audio.size(); at += 333) {
        session_.Receive(audio.data() + at, std::min<size_t>(333, audio.size() - at));
    }
    EXPECT_EQ(notifier_.Characters(), sent);
    // A single status, receive, posted by Begin: receiving posts characters and frames but no
    // other status.
    EXPECT_EQ(notifier_.Statuses(), std::vector<int32_t>{kStatusReceive});
    const std::vector<int32_t> frames = notifier_.Of(kReceiveFrequency);
    // One frequency frame per kFrameSamples samples, counted across blocks of 333 that never line
    // up with the frames. The last frame must have found the station offset 5 Hz from the set
    // frequency, and every frame's lParam lies in 0..100.
    EXPECT_EQ(frames.size(), audio.size() / kFrameSamples);
    EXPECT_NEAR(frames.back(), 1205, 2);
    for (const Posted& p : notifier_.posted) {
        if (p.message == kReceiveFrequency) {
            EXPECT_TRUE(p.lParam >= 0 && p.lParam <= 100) << p.lParam;
        }
    }
    EXPECT_TRUE(keyLine_.changes.empty());
}

// A range beyond the receiver's band made it search billions of bins on every block while the
// routines waited; held to that band, the search still finds a station within it.
TEST_F(PskcoreSessionTest, SearchRangesBeyondTheBandAreHeldToItAndStillFindTheStation) {
    struct Case {
        int32_t rangeHz;
        double stationHz;
    };
    // The station sits 190 Hz above, 160 below and 170 below the 1500 Hz centre for the three
    // oversized ranges. A negative range still decodes a station right on the centre.
    const Case cases[] = {
        {std::numeric_limits<int32_t>::max(), 1690}, {100'000'000, 1340}, {kMaxSearchRangeHz + 1, 1500 - 170},
        {-7, 1500}};
    const std::string sent = "de DL1ABC k\r\n";
    for (const Case& c : cases) {
        RecordingNotifier notifier;
        Session session(notifier, keyLine_);
        session.Begin();
        // Set while running, as Faralon's host command does: taken at the next block.
        session.SetReceiveFrequency(1500, c.rangeHz);
        const std::vector<int16_t> audio = Keyed(sent, c.stationHz);
        session.Receive(audio.data(), audio.size());
        EXPECT_EQ(notifier.Characters(), sent) << c.rangeHz;
        EXPECT_NEAR(notifier.Of(kReceiveFrequency).back(), c.stationHz, 2) << c.rangeHz;
    }
}

TEST_F(PskcoreSessionTest, NothingIsNotifiedBeforeBeginOrAfterEnd) {
    const std::vector<int16_t> audio = Keyed("test", 1500);
    session_.Receive(audio.data(), audio.size());
    session_.StartTransmit();
    // Before Begin neither receiving nor StartTransmit posts anything, and the session does not go
    // on air.
    EXPECT_TRUE(notifier_.posted.empty());
    EXPECT_FALSE(session_.OnAir());
    session_.Begin();
    session_.End();
    const size_t afterEnd = notifier_.posted.size();
    session_.Receive(audio.data(), audio.size());
    session_.StartTransmit();
    EXPECT_EQ(notifier_.posted.size(), afterEnd);
}

TEST_F(PskcoreSessionTest, ATransmissionKeysSendsTheQueueAndUnkeysOnceItHasBeenPlayed) {
    session_.SetTransmitFrequency(1000);
    session_.SetCwId("DL1ABC");
    session_.Begin();
    session_.Queue("hello ");
    session_.StartTransmit();
    // Keyed when the output takes the first audio: a worker held up in a hung device never keys.
    EXPECT_TRUE(keyLine_.changes.empty());
    session_.Queue('w');
    session_.Queue("orld");
    int16_t some[4000];
    // The first Transmit fills the whole block while text remains, and that first output is what
    // keys the line.
    EXPECT_EQ(session_.Transmit(some, std::size(some)), std::size(some));
    EXPECT_EQ(keyLine_.changes, std::vector<bool>{true});
    session_.StopTransmit();
    std::vector<int16_t> sent(some, some + std::size(some));
    const std::vector<int16_t> rest = PlayOut();
    sent.insert(sent.end(), rest.begin(), rest.end());
    ASSERT_TRUE(session_.AwaitingPlayout());
    // Until the card has played the last sample the line stays keyed.
    EXPECT_TRUE(keyLine_.Keyed());
    // Receive comes from Begin, Transmit from StartTransmit, and Finishing once the output has run
    // out, while the line is still keyed.
    EXPECT_EQ(notifier_.Statuses(), (std::vector<int32_t>{kStatusReceive, kStatusTransmit, kStatusFinishing}));
    session_.TransmissionPlayed();
    EXPECT_EQ(keyLine_.changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(notifier_.Statuses(),
              (std::vector<int32_t>{kStatusReceive, kStatusTransmit, kStatusFinishing, kStatusReceive}));
    EXPECT_FALSE(session_.OnAir());
    // The CW identification follows the text; a PSK31 receiver makes nothing sensible of it.
    EXPECT_EQ(Decoded(sent, 1000).substr(0, 11), "hello world");
}

TEST_F(PskcoreSessionTest, ReceivedAudioIsDroppedWhileTransmitting) {
    session_.SetReceiveFrequency(1500, 25);
    session_.Begin();
    session_.StartTransmit();
    const std::vector<int16_t> audio = Keyed("not heard", 1500);
    session_.Receive(audio.data(), audio.size());
    EXPECT_EQ(notifier_.Characters(), "");
}

TEST_F(PskcoreSessionTest, AnAbortIsTakenOnceAndCuttingOffUnkeysAndDropsTheQueue) {
    session_.SetTransmitFrequency(1500);
    session_.Begin();
    session_.StartTransmit();
    session_.Queue("a long text that is never sent");
    int16_t block[256];
    session_.Transmit(block, std::size(block));
    session_.AbortTransmit();
    // TakeAbort reports a pending abort once and clears it.
    EXPECT_TRUE(session_.TakeAbort());
    EXPECT_FALSE(session_.TakeAbort());
    // CutOff unkeys, posts the status given and drops the unsent queue; the abort itself did not.
    session_.CutOff(kStatusReceive);
    EXPECT_EQ(keyLine_.changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(notifier_.Statuses(), (std::vector<int32_t>{kStatusReceive, kStatusTransmit, kStatusReceive}));
    EXPECT_FALSE(session_.OnAir());

    // The next transmission sends only what is queued for it.
    session_.StartTransmit();
    session_.Queue("ok");
    session_.StopTransmit();
    const std::vector<int16_t> sent = PlayOut();
    session_.TransmissionPlayed();
    // Only "ok" decodes, so nothing of the dropped queue was carried into this transmission.
    EXPECT_EQ(Decoded(sent, 1500), "ok");
}

TEST_F(PskcoreSessionTest, ClearingTheQueueDropsWhatWasNotSentYet) {
    session_.SetTransmitFrequency(1500);
    session_.Begin();
    session_.Queue("dropped");
    session_.ClearQueue();
    session_.StartTransmit();
    session_.Queue("kept");
    session_.StopTransmit();
    const std::vector<int16_t> sent = PlayOut();
    // ClearQueue before StartTransmit removes text queued earlier.
    EXPECT_EQ(Decoded(sent, 1500), "kept");
}

TEST_F(PskcoreSessionTest, AnOutputThatCannotBeOpenedReportsTheCardsCodeAndNeverKeys) {
    session_.Begin();
    session_.StartTransmit();
    // CutOff before any Transmit: the line was never keyed, so there is nothing to unkey, and the
    // status given is the last one posted.
    session_.CutOff(kStatusBadDevice);
    EXPECT_TRUE(keyLine_.changes.empty());
    EXPECT_EQ(notifier_.Statuses().back(), kStatusBadDevice);
    EXPECT_FALSE(session_.OnAir());
}

TEST_F(PskcoreSessionTest, StoppingTheEngineWhileTransmittingUnkeysAtOnce) {
    session_.Begin();
    session_.StartTransmit();
    session_.Queue("text");
    int16_t block[256];
    session_.Transmit(block, std::size(block));
    session_.End();
    EXPECT_EQ(keyLine_.changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(session_.OnAir());
    // After End, Transmit gives no samples.
    EXPECT_EQ(session_.Transmit(block, std::size(block)), 0u);
}

TEST_F(PskcoreSessionTest, ANewTransmissionDuringThePlayoutKeepsTheLineKeyed) {
    session_.Begin();
    session_.StartTransmit();
    session_.StopTransmit();
    PlayOut();
    ASSERT_TRUE(session_.AwaitingPlayout());
    // Started while the previous transmission awaits playout: the key line must not drop and rise
    // again.
    session_.StartTransmit();
    session_.TransmissionPlayed();  // the old one's last sample: the new one goes on
    EXPECT_TRUE(session_.OnAir());
    EXPECT_EQ(keyLine_.changes, std::vector<bool>{true});
}

TEST_F(PskcoreSessionTest, QpskModesSendAndReceiveAndUnknownModesChangeNothing) {
    const std::pair<int32_t, psk31::Mode> modes[] = {{kModeQpskUpper, psk31::Mode::QpskUpper},
                                                     {kModeQpskLower, psk31::Mode::QpskLower}};
    for (const auto& [mode, modemMode] : modes) {
        RecordingNotifier notifier;
        RecordingKeyLine keyLine;
        Session session(notifier, keyLine);
        session.SetMode(mode);
        // The unknown mode 7 is ignored and leaves the QPSK mode in place. The text must decode
        // both with a standalone receiver in the matching mode and through the session's own
        // receiver once it is back in receive.
        session.SetMode(7);
        session.SetTransmitFrequency(1500);
        session.SetReceiveFrequency(1500, 25);
        session.Begin();
        session.StartTransmit();
        session.Queue("qpsk text");
        session.StopTransmit();
        std::vector<int16_t> sent;
        int16_t block[256];
        // Rendering runs until playout is awaited, with a 30 s cap so a session that never
        // finishes cannot loop forever.
        while (!session.AwaitingPlayout() && sent.size() < 30u * psk31::kSampleRateHz) {
            const size_t got = session.Transmit(block, std::size(block));
            sent.insert(sent.end(), block, block + got);
        }
        session.TransmissionPlayed();
        session.Receive(sent.data(), sent.size());
        const std::vector<int16_t> silence(psk31::kSampleRateHz, 0);
        session.Receive(silence.data(), silence.size());
        EXPECT_EQ(Decoded(sent, 1500, modemMode), "qpsk text") << mode;
        EXPECT_EQ(notifier.Characters(), "qpsk text") << mode;
    }
}

// A transmission keeps the mode it started in; a mode chosen meanwhile is the next one's.
TEST_F(PskcoreSessionTest, AModeChosenDuringATransmissionIsTheNextTransmissions) {
    session_.SetTransmitFrequency(1500);
    session_.Begin();
    session_.StartTransmit();
    session_.Queue("bpsk text");
    // The mode change arrives after StartTransmit, so only the second transmission is QPSK; each
    // half is decoded in the mode it should use.
    session_.SetMode(kModeQpskUpper);
    session_.StopTransmit();
    const std::vector<int16_t> first = PlayOut();
    session_.TransmissionPlayed();
    session_.StartTransmit();
    session_.Queue("qpsk text");
    session_.StopTransmit();
    const std::vector<int16_t> second = PlayOut();
    EXPECT_EQ(Decoded(first, 1500), "bpsk text");
    EXPECT_EQ(Decoded(second, 1500, psk31::Mode::QpskUpper), "qpsk text");
}

TEST_F(PskcoreSessionTest, SpectrumFillsTheBinsAskedForOnTheScaleAsked) {
    session_.Begin();
    const std::vector<int16_t> audio = Keyed("spectrum", 1000);
    session_.Receive(audio.data(), audio.size());
    struct Case {
        int32_t first, last;
        int32_t top;
    };
    // A full range, a sub-range with top 50, a range beyond both ends that is clipped to
    // 0..kFftBins-1, and a reversed range, for which no bin counts as asked.
    for (const Case c : {Case{1, 1023, 100}, Case{100, 200, 50}, Case{-5, 2000, 100}, Case{300, 200, 100}}) {
        session_.SetSpectrumMode(1, c.top);
        // Bins start at -1, so any bin written outside the asked range is caught, as is any asked
        // bin left unwritten.
        std::vector<int32_t> bins(kFftBins, -1);
        session_.ReadSpectrum(bins.data(), c.first, c.last);
        for (int32_t i = 0; i < kFftBins; ++i) {
            const bool asked = i >= std::max(c.first, 0) && i <= std::min(c.last, kFftBins - 1);
            if (asked) {
                EXPECT_TRUE(bins[i] >= 0 && bins[i] <= c.top) << i << " " << bins[i];
            } else {
                EXPECT_EQ(bins[i], -1) << i;
            }
        }
    }
    session_.ReadSpectrum(nullptr, 0, 10);  // nothing to fill: nothing happens
}

}  // namespace
}  // namespace tolmira::pskcore
