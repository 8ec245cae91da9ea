// Faralon with the open engine transmitting on the default sound card, through Wine's wave audio
// into the private sound server (scripts/with-sound-server.sh): what the band carries is decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/band_desk.h"
#include "tests/system/support/open_engine_fixture.h"
#include "tests/system/support/psk31_audio.h"
#include "tools/modem/edit_distance.h"

namespace tolmira::testing {
namespace {

class SoundServerTransmit : public OpenEngineFaralonTest {
protected:
    void SetUp() override { RequireSoundServer(); }
};

// Wine's playing through the sound server now and then still spoils a transmission's start (seen
// once in about fifteen runs: the first four characters missing), so a spoiled copy is sent
// once more; each copy must meet the same bound.
constexpr int kAttempts = 2;

TEST_F(SoundServerTransmit, WhatFaralonTransmitsIsWhatTheBandCarries) {
    const std::string sent = "de DL1ABC tx test\r\n";
    StartWithEngine();
    const HWND status = host::Control(panel_, psk::id::kStatusBar);
    std::string decoded;
    for (int attempt = 0; attempt < kAttempts && modem::EditErrors(sent, decoded) > 1; ++attempt) {
        BandRecorder band;
        ASSERT_TRUE(band.Start()) << "the band desk did not record";
        Post(host::kStartTx, 0);
        for (char c : sent) Post(host::kSendChar, static_cast<WPARAM>(static_cast<unsigned char>(c)));
        Post(host::kStopTx);
        // Back in receive once the last sample has been played.
        ASSERT_TRUE(host::WaitUntil([&] { return host::WindowText(status) != "RX Mode"; }, kTimeoutMs));
        ASSERT_TRUE(host::WaitUntil([&] { return host::WindowText(status) == "RX Mode"; }, 20000))
            << host::WindowText(status);
        decoded = DecodePsk31(band.Stop(), 1500);
    }
    EXPECT_LE(modem::EditErrors(sent, decoded), 1u) << decoded;
}

}  // namespace
}  // namespace tolmira::testing
