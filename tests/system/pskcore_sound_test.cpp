// Sound through the platform as a user has it: Faralon with the open engine on the default sound
// card, Wine's wave audio going through a private sound server (scripts/with-sound-server.sh) whose
// one output is also its input. What is played on the band arrives in the ring.
#include <gtest/gtest.h>

#include <string>

#include "tests/system/support/band_desk.h"
#include "tests/system/support/open_engine_fixture.h"
#include "tests/system/support/psk31_audio.h"
#include "tools/modem/edit_distance.h"

namespace tolmira::testing {
namespace {

class SoundServerReceive : public OpenEngineFaralonTest {
protected:
    void SetUp() override { RequireSoundServer(); }
};

TEST_F(SoundServerReceive, ARecordingPlayedOnTheBandArrivesInTheRing) {
    const std::string sent = "CQ CQ de DL1ABC pse k\r\n";
    StartWithEngine();
    const std::string received = PlayUntilCopied(Psk31Audio(sent, 1500, 10, 11), sent, 1, [&] {
        return Receive([&](const std::string& text) { return text.size() >= sent.size(); }, 5000);
    });
    EXPECT_LE(modem::EditDistance(sent, received), 1u) << received;
}

}  // namespace
}  // namespace tolmira::testing
