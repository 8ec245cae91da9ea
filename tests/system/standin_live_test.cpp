// The stand-in engine's live band as Faralon sees it: frames at the frequency of the station the
// receiver locked to, that station's text in the ring, a retune that changes both, and "TX Mode"
// while transmitting. The band runs on the engine's own clock, so this is a real-time test; the
// band's rules themselves are tested natively (live_band_test.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "psk_module/faralon_ids.h"
#include "standins/pskcore/live_band.h"
#include "tests/system/support/faralon_fixture.h"
#include "tools/host/ring_follower.h"

namespace tolmira::testing {
namespace {

namespace id = psk::id;

class StandinLiveTest : public FaralonTest {
protected:
    int ReceiveHz() { return std::atoi(host::ControlText(panel_, id::kRXFrequenz).c_str()); }
    bool Shows(const char* status) {
        return host::WaitUntil([&] { return host::WindowText(host::Control(panel_, id::kStatusBar)) == status; },
                               kTimeoutMs);
    }
    bool LockedTo(const standin::LiveStation& station) {
        return host::WaitUntil([&] { return std::abs(ReceiveHz() - station.hz) <= station.driftHz + 1; }, kTimeoutMs);
    }
    // What arrives in the ring from now on, once it is at least `count` characters, read as a
    // host reads it: every 50 ms.
    std::string Receive(size_t count) {
        follower_.Poll();
        std::string text;
        for (DWORD start = GetTickCount(); text.size() < count && GetTickCount() - start < kTimeoutMs; Sleep(50)) {
            for (int32_t code : follower_.Poll()) text += static_cast<char>(code);
        }
        return text;
    }

    host::RingFollower follower_{module_.Exchange()};
};

// Whether a good part of what arrived (20 characters in a row) was sent by the station. The
// host reads the exchange file while the module rewrites it, so now and then a character is lost
// on the way; the text around it still comes in order.
bool SentBy(const standin::LiveStation& station, const std::string& received) {
    constexpr size_t kPiece = 20;
    std::string looped = station.text;
    while (looped.size() < station.text.size() + received.size()) looped += station.text;
    for (size_t at = 0; at + kPiece <= received.size(); ++at) {
        if (looped.find(received.substr(at, kPiece)) != std::string::npos) return true;
    }
    return false;
}

TEST_F(StandinLiveTest, FaralonGetsTheTunedStationsFramesAndTextFollowsARetuneAndShowsTxMode) {
    const std::vector<standin::LiveStation> stations = standin::ExampleStations();
    const standin::LiveStation& onCentre = stations[1];  // near 1500 Hz, Faralon's centre frequency
    const standin::LiveStation& other = stations[2];
    engine_.SetLive(50);
    StartRunning();

    ASSERT_TRUE(LockedTo(onCentre)) << "receiving at " << ReceiveHz();
    EXPECT_TRUE(Shows("RX Mode"));
    const std::string first = Receive(50);
    EXPECT_TRUE(SentBy(onCentre, first)) << first;

    // The host tunes within its search range of the other station: the receiver moves onto it.
    Post(host::kRxFrequency, static_cast<WPARAM>(other.hz + 10));
    ASSERT_TRUE(LockedTo(other)) << "receiving at " << ReceiveHz();
    const std::string second = Receive(50);
    EXPECT_TRUE(SentBy(other, second)) << second;

    Post(host::kStartTx, 0);
    EXPECT_TRUE(Shows("TX Mode"));
    Post(host::kStopTx);
    EXPECT_TRUE(Shows("RX Mode"));
}

}  // namespace
}  // namespace tolmira::testing
