// The RTTY receiver on signals that test one ability each: a tone faded away, a start after noise,
// unshift on space, noise alone, a sender off the set tones, input lost for a moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modems/audio/noise_channel.h"
#include "modems/rtty/ita2.h"
#include "modems/rtty/rtty_modem.h"
#include "tools/modem/bench_text.h"
#include "tools/modem/edit_distance.h"
#include "tools/modem/channel_options.h"
#include "tools/modem/rtty_signal.h"
#include "tools/modem/selective_fade.h"

namespace tolmira::rtty {
namespace {

const std::string& kText = modem::kUpperCaseCall;

struct FadeCase {
    bool markDown;
    double snrDb;
};

class RttyToneFadeTest : public testing::TestWithParam<FadeCase> {};

TEST_P(RttyToneFadeTest, KeepsCopyingOnTheOtherTone) {
    const FadeCase& c = GetParam();
    const Settings settings;
    const double toneHz = c.markDown ? settings.markHz : settings.spaceHz;
    const auto faded = modem::FadeOneTone(modem::KeyRtty(settings, kText), kSampleRateHz, toneHz,
                                          settings.spaceHz - settings.markHz, -20.0);
    EXPECT_EQ(modem::DecodeRtty(settings, modem::OnAir(faded, c.snrDb, 31, 1.0)), kText);
}

INSTANTIATE_TEST_SUITE_P(OneToneTwentyDbDown, RttyToneFadeTest,
                         testing::Values(FadeCase{true, 0.0}, FadeCase{false, 0.0}, FadeCase{true, 10.0},
                                         FadeCase{false, 10.0}));

class RttyStartAfterNoiseTest : public testing::TestWithParam<double> {};

TEST_P(RttyStartAfterNoiseTest, FindsTheFirstStartBit) {
    const Settings settings;
    EXPECT_EQ(modem::DecodeRtty(settings, modem::OnAir(modem::KeyRtty(settings, kText), -3.0, 41, GetParam())),
              kText);
}

INSTANTIATE_TEST_SUITE_P(NoiseSeconds, RttyStartAfterNoiseTest, testing::Values(0.37, 1.0, 2.71));

struct UnshiftCase {
    bool senderUnshifts;
    bool receiverUnshifts;
    const char* received;
};

class RttyUnshiftOnSpaceTest : public testing::TestWithParam<UnshiftCase> {};

TEST_P(RttyUnshiftOnSpaceTest, FollowsTheSetting) {
    const UnshiftCase& c = GetParam();
    Settings sender;
    sender.unshiftOnSpace = c.senderUnshifts;
    Settings receiver;
    receiver.unshiftOnSpace = c.receiverUnshifts;
    EXPECT_EQ(modem::DecodeRtty(receiver, modem::Padded(modem::KeyRtty(sender, "RST 579 599 OK"), 0.25)), c.received);
}

INSTANTIATE_TEST_SUITE_P(Cases, RttyUnshiftOnSpaceTest,
                         testing::Values(UnshiftCase{true, true, "RST 579 599 OK"},
                                         UnshiftCase{false, false, "RST 579 599 OK"},
                                         UnshiftCase{false, true, "RST 579 TOO OK"},
                                         UnshiftCase{true, false, "RST 579 599 9("}));

TEST(RttySquelch, NoiseAlonePrintsNothingAtTheDefaultSetting) {
    std::vector<float> noise(30 * kSampleRateHz, 0.0f);
    audio::AddNoise(noise, 1.0, 0.0, kSampleRateHz, 51);
    const auto samples = audio::ToPcm16(noise, 0.2f);
    Settings open;
    open.squelch = 0;
    EXPECT_FALSE(modem::DecodeRtty(open, samples).empty());
    Receiver receiver{Settings{}};
    std::string decoded;
    receiver.Process(samples.data(), samples.size(), decoded);
    EXPECT_EQ(decoded, "");
    EXPECT_FALSE(receiver.SquelchOpen());
}

TEST(RttySquelch, OpensOnASignal) {
    const Settings settings;
    const auto air = modem::OnAir(modem::KeyRtty(settings, kText), 0.0, 61, 0.5);
    Receiver receiver(settings);
    std::string decoded;
    receiver.Process(air.data(), air.size() - kSampleRateHz / 2, decoded);  // up to the end of the signal
    EXPECT_TRUE(receiver.SquelchOpen());
    EXPECT_GT(receiver.Level(), 30);
}

// A weak signal: the squelch takes a dozen characters to open on it at -9 dB, and lets through what
// it held meanwhile, so its first words cost no more at the default setting than with the squelch at 0.
TEST(RttySquelch, AWeakSignalLosesNoMoreAtTheDefaultSettingThanWithTheSquelchOpen) {
    const Settings settings;
    Settings open = settings;
    open.squelch = 0;
    const std::string text = kText + " " + kText;
    for (const uint64_t seed : {71, 72, 73, 74}) {
        const auto air = modem::OnAir(modem::KeyRtty(settings, text), -9.0, seed, 0.3);
        const size_t atDefaults = modem::EditDistance(text, modem::DecodeRtty(settings, air));
        const size_t withOpen = modem::EditDistance(text, modem::DecodeRtty(open, air));
        EXPECT_LE(atDefaults, withOpen + 1) << "seed " << seed << ": " << atDefaults << " against " << withOpen;
    }
}

// A signal at +10 dB whose path drops 20 dB for half a second: the characters sent in the fade may
// be lost, no others, and the squelch is open again within a character after it.
struct DeepFadeCase {
    double fadeAtSeconds;  // after the start of the signal
    uint64_t seed;
};

class RttyDeepFadeTest : public testing::TestWithParam<DeepFadeCase> {};

TEST_P(RttyDeepFadeTest, LosesOnlyTheFadedCharactersAndStaysOpen) {
    const Settings settings;
    constexpr double kFadeSeconds = 0.5, kDepthDb = -20.0, kRampSeconds = 0.01;
    const std::string text = kText + " " + kText;
    std::vector<float> signal = modem::KeyRtty(settings, text);
    const double depth = std::pow(10.0, kDepthDb / 20.0);
    const double from = GetParam().fadeAtSeconds, to = from + kFadeSeconds;
    for (size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRateHz;
        // Down and up again over 10 ms at each end.
        const double into = std::clamp(std::min(t - from, to - t) / kRampSeconds, 0.0, 1.0);
        signal[i] = static_cast<float>(signal[i] * (1.0 - into * (1.0 - depth)));
    }
    modem::ChannelOptions options;
    options.snrDb = 10.0;
    options.seed = GetParam().seed;
    const auto air = modem::PutOnAir(signal, kSampleRateHz, options);

    const double characterSeconds = (6.0 + settings.stopBits) / settings.baud;
    const double padSeconds = 1.0;  // PutOnAir's band before the signal
    Receiver receiver(settings);
    std::string decoded;
    bool openAfter = false;
    constexpr size_t kBlock = 80;
    for (size_t i = 0; i < air.size(); i += kBlock) {
        receiver.Process(air.data() + i, std::min(kBlock, air.size() - i), decoded);
        const double t = static_cast<double>(i + kBlock) / kSampleRateHz - padSeconds;
        if (t >= to + characterSeconds && t < to + 2.0 * characterSeconds) openAfter = receiver.SquelchOpen();
    }
    EXPECT_TRUE(openAfter);
    // Every character whose frame overlaps the fade may go, each by one edit.
    const size_t faded = static_cast<size_t>(std::ceil(kFadeSeconds / characterSeconds)) + 1;
    EXPECT_LE(modem::EditErrors(text, decoded), faded) << decoded;
}

INSTANTIATE_TEST_SUITE_P(FadeTimes, RttyDeepFadeTest,
                         testing::Values(DeepFadeCase{8.0, 81}, DeepFadeCase{12.3, 82}, DeepFadeCase{17.7, 83}));

class RttyAfcTest : public testing::TestWithParam<double> {};

TEST_P(RttyAfcTest, FindsAndFollowsASenderOffTheSetTones) {
    const Settings settings;
    Settings sender = settings;
    sender.markHz += GetParam();
    sender.spaceHz += GetParam();
    const std::string text = kText + " " + kText;
    const auto air = modem::OnAir(modem::KeyRtty(sender, text), 0.0, 71, 1.0);
    Receiver receiver(settings);
    std::string decoded;
    receiver.Process(air.data(), air.size() - kSampleRateHz, decoded);
    EXPECT_NEAR(receiver.MarkHz(), sender.markHz, 2.0);
    EXPECT_NEAR(receiver.SpaceHz(), sender.spaceHz, 2.0);
    // Whatever the search costs at the start, the second copy comes through whole.
    EXPECT_NE(decoded.find(kText, decoded.size() - kText.size() - 4), std::string::npos) << decoded;
}

INSTANTIATE_TEST_SUITE_P(OffsetHz, RttyAfcTest, testing::Values(30.0, -30.0, 12.0));

// Sound input lost for a moment in the middle of a call (a sound card overrun on a busy machine):
// the characters whose frames the gap cuts may go, and the receiver is framed again within a few
// characters after it (three characters' edges make sure of the new phase), not only when the
// sender next pauses. A garbled character may be a
// FIGS that puts the rest of the word in figures; the text is letters only and figures are read
// back as the letters of their codes, so that only the framing counts.
std::string AsLetters(const std::string& decoded) {
    std::string letters = decoded;
    for (char& c : letters) {
        for (uint8_t code = 0; code < 32; ++code) {
            if (c != ' ' && Ita2Character(code, Ita2Case::Figures) == c) c = Ita2Character(code, Ita2Case::Letters);
        }
    }
    return letters;
}

struct LostInputCase {
    double atSeconds;   // into the signal
    double lostMs;
};

class RttyLostInputTest : public testing::TestWithParam<LostInputCase> {};

TEST_P(RttyLostInputTest, CostsOnlyTheCharactersAroundTheGap) {
    const Settings settings;
    const std::string text = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";
    const double padSeconds = 1.0;
    std::vector<int16_t> air = modem::OnAir(modem::KeyRtty(settings, text), 10.0, 91, padSeconds);
    const auto from = air.begin() + static_cast<std::ptrdiff_t>((padSeconds + GetParam().atSeconds) * kSampleRateHz);
    air.erase(from, from + static_cast<std::ptrdiff_t>(GetParam().lostMs * kSampleRateHz / 1000.0));
    const std::string decoded = modem::DecodeRtty(settings, air);
    // The gap's own character or two, and up to four more while the framing is found again.
    EXPECT_LE(modem::EditErrors(text, AsLetters(decoded)), 6u) << decoded;
}

INSTANTIATE_TEST_SUITE_P(GapsInTheInput, RttyLostInputTest,
                         testing::Values(LostInputCase{6.0, 10.0}, LostInputCase{6.05, 10.0}, LostInputCase{6.1, 25.0},
                                         LostInputCase{8.02, 40.0}, LostInputCase{9.0, 60.0},
                                         LostInputCase{10.03, 60.0}, LostInputCase{11.0, 100.0},
                                         LostInputCase{12.07, 130.0}));

}  // namespace
}  // namespace tolmira::rtty
