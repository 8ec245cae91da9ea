// Every kind of sender the air brings, at the set speed and 1 % off it either way (45 Bd against
// 45.45 Bd), keyed and decoded again at the receiver's default settings, clean and through noise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modems/rtty/rtty_modem.h"
#include "tools/modem/bench_text.h"
#include "tools/modem/rtty_signal.h"

namespace tolmira::modem {
namespace {

const std::string& kText = modem::kUpperCaseCall;

TEST(RttySender, PhaseContinuousAfskIsTheTransmittersOwnSignal) {
    const rtty::Settings settings;
    const std::vector<float> transmitted = KeyRtty(settings, kText);
    const std::vector<float> keyed = KeyRtty(settings, Sender{}, kText);
    ASSERT_EQ(keyed.size(), transmitted.size());
    for (size_t i = 0; i < keyed.size(); ++i) ASSERT_EQ(keyed[i], transmitted[i]) << "sample " << i;
}

TEST(RttySender, KeyingNamesGoBothWays) {
    for (Keying keying : kAllKeyings) EXPECT_EQ(KeyingFromName(KeyingName(keying)), keying);
    EXPECT_FALSE(KeyingFromName("psk").has_value());
}

struct SenderCase {
    Keying keying;
    double senderBaud;
    double receiverBaud;
    double snrDb;  // 99: clean
};

std::string Name(const testing::TestParamInfo<SenderCase>& info) {
    std::string name = KeyingName(info.param.keying);
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    // Appended piece by piece: GCC 12 warns falsely about a literal added to a temporary string.
    name += '_';
    name += std::to_string(static_cast<int>(info.param.senderBaud * 100));
    name += "_at_";
    name += std::to_string(static_cast<int>(info.param.receiverBaud * 100));
    return name + (info.param.snrDb >= 99.0 ? "_clean" : "_noisy");
}

class RttySenderRoundTripTest : public testing::TestWithParam<SenderCase> {};

TEST_P(RttySenderRoundTripTest, GivesTheTextBack) {
    const SenderCase& c = GetParam();
    rtty::Settings receiver;
    receiver.baud = c.receiverBaud;
    Sender sender;
    sender.keying = c.keying;
    sender.baud = c.senderBaud;
    sender.seed = 5;
    const std::vector<float> clean = KeyRtty(receiver, sender, kText);
    const std::vector<int16_t> air = c.snrDb >= 99.0 ? Padded(clean, 0.5) : OnAir(clean, c.snrDb, 17, 1.0);
    EXPECT_EQ(DecodeRtty(receiver, air), kText);
}

std::vector<SenderCase> AllSenders() {
    std::vector<SenderCase> cases;
    for (Keying keying : kAllKeyings) {
        for (double snrDb : {99.0, 0.0}) {
            cases.push_back({keying, 45.45, 45.45, snrDb});
            cases.push_back({keying, 45.0, 45.45, snrDb});
            cases.push_back({keying, 45.45, 45.0, snrDb});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndSpeed, RttySenderRoundTripTest, testing::ValuesIn(AllSenders()), Name);

}  // namespace
}  // namespace tolmira::modem
