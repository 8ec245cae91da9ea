// Encode and decode again, over every speed, shift, stop length and both tone orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modems/rtty/rtty_modem.h"

namespace tolmira::rtty {
namespace {

// Builds the on-air audio for text: Stop right after Start lets the transmitter send the queued
// text and then finish, so Render runs dry and the loop ends when it returns 0. A quarter second
// of silence goes before and after the signal, so the receiver sees quiet on both sides of it.
std::vector<int16_t> Modulate(const Settings& settings, const std::string& text) {
    Transmitter tx(settings);
    tx.Queue(text);
    tx.Start();
    tx.Stop();
    std::vector<int16_t> audio(kSampleRateHz / 4, 0);
    int16_t block[256];
    while (size_t n = tx.Render(block, 256)) audio.insert(audio.end(), block, block + n);
    audio.insert(audio.end(), kSampleRateHz / 4, 0);
    return audio;
}

// Feeds the whole buffer to a fresh receiver in one Process call, which appends what it decodes to
// text.
std::string Demodulate(const Settings& settings, const std::vector<int16_t>& audio) {
    Receiver rx(settings);
    std::string text;
    rx.Process(audio.data(), audio.size(), text);
    return text;
}

struct Link {
    double baud;
    double shiftHz;
    double stopBits;
    bool markAbove;
};

class RttyRoundTripTest : public testing::TestWithParam<Link> {};

TEST_P(RttyRoundTripTest, GivesTheTextBackWithItsShifts) {
    const Link& link = GetParam();
    Settings settings;
    settings.baud = link.baud;
    settings.stopBits = link.stopBits;
    settings.markHz = 2125.0;
    // Mark stays at 2125 Hz and space is set by the shift, for example 170 Hz gives space at 1955
    // Hz with markAbove and at 2295 Hz without it.
    settings.spaceHz = link.markAbove ? 2125.0 - link.shiftHz : 2125.0 + link.shiftHz;
    // Letters, figures, punctuation and CR LF are mixed, so the coder has to change between
    // letters and figures shifts several times over.
    const std::string text = "CQ CQ DE W1AW/3 K; RST 599? (73) 'OK' $5 #3 & 1.5-2 \"X\" !\r\nQRZ";
    EXPECT_EQ(Demodulate(settings, Modulate(settings, text)), text);
}

// For each speed this gives 4 shifts times 2 tone orders at 1.5 stop bits, plus 1 and 2 stop bits
// at 170 Hz with mark below space: 10 links per speed and 30 in all.
std::vector<Link> AllLinks() {
    std::vector<Link> links;
    for (double baud : {45.45, 50.0, 75.0}) {
        for (double shift : {170.0, 200.0, 425.0, 850.0}) {
            for (bool markAbove : {false, true}) links.push_back({baud, shift, 1.5, markAbove});
        }
        for (double stop : {1.0, 2.0}) links.push_back({baud, 170.0, stop, false});
    }
    return links;
}

INSTANTIATE_TEST_SUITE_P(EverySpeedAndShift, RttyRoundTripTest, testing::ValuesIn(AllLinks()));

// Samples the transmitter gives before it falls silent, in whole blocks up to limit.
size_t RenderUpTo(Transmitter& tx, size_t limit) {
    // The loop stops at the first short block, so the count includes that block and can pass limit
    // by up to 255 samples.
    int16_t block[256];
    size_t total = 0;
    while (total < limit) {
        const size_t n = tx.Render(block, std::size(block));
        total += n;
        if (n < std::size(block)) break;
    }
    return total;
}

TEST(RttyTransmitter, PhasesFollowStartStopAndAbort) {
    using Phase = Transmitter::Phase;
    Transmitter tx;
    EXPECT_EQ(tx.CurrentPhase(), Phase::Idle);
    tx.Queue("RYRY");
    tx.Start();
    EXPECT_EQ(tx.CurrentPhase(), Phase::Sending);
    // Text and then idle letters for as long as no stop comes.
    EXPECT_GE(RenderUpTo(tx, 5 * kSampleRateHz), 5u * kSampleRateHz);
    EXPECT_EQ(tx.CurrentPhase(), Phase::Sending);
    tx.Stop();
    EXPECT_EQ(tx.CurrentPhase(), Phase::Finishing);
    // After Stop the rest of the signal is shorter than one second, and the phase is Idle once it
    // has been rendered.
    EXPECT_LT(RenderUpTo(tx, 5 * kSampleRateHz), static_cast<size_t>(kSampleRateHz));
    EXPECT_EQ(tx.CurrentPhase(), Phase::Idle);

    tx.Queue("RYRY RYRY RYRY");
    tx.Start();
    // Half a second in, the text is still being sent, so the abort comes in the middle of a
    // character stream.
    RenderUpTo(tx, kSampleRateHz / 2);
    tx.Abort();
    EXPECT_EQ(tx.CurrentPhase(), Phase::Finishing);
    // Abort leaves at most a hundredth of a second of signal, much less than Stop allows.
    EXPECT_LE(RenderUpTo(tx, kSampleRateHz), static_cast<size_t>(kSampleRateHz / 100));
    EXPECT_EQ(tx.CurrentPhase(), Phase::Idle);
}

}  // namespace
}  // namespace tolmira::rtty
