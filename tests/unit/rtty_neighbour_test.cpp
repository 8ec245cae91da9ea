// The RTTY receiver beside a station 20 dB stronger than the signal: a steady carrier or another RTTY
// station 60 to 150 Hz from one of the tones must not take the copy.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "modems/audio/hf_channel.h"
#include "modems/audio/noise_channel.h"
#include "modems/rtty/channel_filter.h"
#include "modems/rtty/rtty_modem.h"
#include "tools/modem/bench_text.h"
#include "tools/modem/edit_distance.h"
#include "tools/modem/rtty_signal.h"

namespace tolmira::rtty {
namespace {

constexpr double kSnrDb = -6.0;
constexpr double kNeighbourDb = 20.0;
constexpr double kPadSeconds = 1.0;

struct NeighbourCase {
    const char* name;
    bool carrier;        // a steady carrier; otherwise an RTTY station
    double offsetHz;     // from the tone named by nearSpace, upwards
    bool nearSpace;
};

class RttyNeighbourTest : public testing::TestWithParam<NeighbourCase> {};

TEST_P(RttyNeighbourTest, CopiesBesideAStrongerStation) {
    const NeighbourCase& c = GetParam();
    const Settings settings;
    const std::string text = modem::EnglishText(400, 61);
    const std::vector<float> clean = modem::KeyRtty(settings, text);
    const double power = audio::MeanPower(clean) * std::pow(10.0, kNeighbourDb / 10.0);
    const double nearHz = (c.nearSpace ? settings.spaceHz : settings.markHz) + c.offsetHz;
    std::vector<float> neighbour;
    if (c.carrier) {
        neighbour.assign(clean.size() + 2 * static_cast<size_t>(kPadSeconds * kSampleRateHz), 0.0f);
        audio::AddCarrier(neighbour, kSampleRateHz, nearHz, power);
    } else {
        // Its tone nearest ours at nearHz: its mark above our space, its space below our mark.
        const double markHz = c.offsetHz > 0.0 ? nearHz : nearHz - (settings.spaceHz - settings.markHz);
        neighbour = modem::NeighbourStation(settings, markHz, modem::EnglishText(500, 62), power);
    }
    const auto air = modem::OnAir(clean, kSnrDb, 63, kPadSeconds, neighbour);
    const std::string decoded = modem::DecodeRtty(settings, air);
    EXPECT_LE(modem::EditErrors(text, decoded), text.size() / 100) << decoded;
}

INSTANTIATE_TEST_SUITE_P(TwentyDbUp, RttyNeighbourTest,
                         testing::Values(NeighbourCase{"CarrierAboveSpace100", true, 100.0, true},
                                         NeighbourCase{"CarrierBelowMark100", true, -100.0, false},
                                         NeighbourCase{"CarrierAboveSpace60", true, 60.0, true},
                                         NeighbourCase{"StationAboveSpace100", false, 100.0, true},
                                         NeighbourCase{"StationBelowMark100", false, -100.0, false}),
                         [](const testing::TestParamInfo<NeighbourCase>& c) { return c.param.name; });

// When the band falls silent after a call the filter's state decays towards zero; numbers below the
// normal range cost a hundred times an ordinary operation (far more on the x87 unit of the 32-bit
// build) and once held the program up for seconds after each call.
TEST(RttyChannelFilter, SilenceAfterASignalLeavesNoSubnormalNumbers) {
    ChannelFilter filter;
    filter.Configure(68.0, kSampleRateHz);
    for (int i = 0; i < kSampleRateHz; ++i) filter.Push(std::polar(0.1, 0.3 * i));
    for (int i = 0; i < 30 * kSampleRateHz; ++i) {
        const std::complex<double> y = filter.Push(0.0);
        ASSERT_NE(std::fpclassify(y.real()), FP_SUBNORMAL) << "after " << i << " silent samples";
        ASSERT_NE(std::fpclassify(y.imag()), FP_SUBNORMAL) << "after " << i << " silent samples";
    }
}

}  // namespace
}  // namespace tolmira::rtty
