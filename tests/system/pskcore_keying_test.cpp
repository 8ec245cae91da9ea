// The open PSKCore.dll keying the transmitter through COM ports of the Wine prefix, each linked
// to a pseudo-terminal by the band desk; the RTS line is read back from Wine's serial trace. The
// keying follows fnSetComPort during a transmission, and a sound output that stops taking audio
// releases it within a second.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/system/support/band_desk.h"
#include "tests/system/support/engine_routines_fixture.h"
#include "tests/system/support/serial_trace.h"

namespace tolmira::testing {
namespace {

namespace core = tolmira::pskcore;

constexpr int kFirstPort = 5;
constexpr int kSecondPort = 6;

class EngineKeying : public OpenEngineRoutinesTest {
protected:
    void SetUp() override {
        SerialTrace::Require();
        RequireSoundServer();
        ASSERT_TRUE(LinkComPort(kFirstPort)) << "the band desk did not link COM" << kFirstPort;
        ASSERT_TRUE(LinkComPort(kSecondPort)) << "the band desk did not link COM" << kSecondPort;
    }
    // Keyed once the engine's thread hands the output the first audio, after the mark given.
    void StartLongTransmission(const std::string& since) {
        Routine<Int_t>(core::kStartTX)(0);
        Routine<Text_t>(core::kSendTXString)(std::string(200, 'e').c_str());
        ASSERT_TRUE(PumpUntil([&] { return StatusSeen(core::kStatusTransmit); }));
        ASSERT_TRUE(PumpUntil([&] { return EndsRaised(trace_.RtsChanges(since)); }, 5000))
            << "the transmission did not key; statuses: " << Listed();
    }
    static bool EndsRaised(const std::vector<RtsChange>& changes) { return !changes.empty() && changes.back().raised; }
    static bool EndsLowered(const std::vector<RtsChange>& changes) { return !changes.empty() && !changes.back().raised; }
    static bool AnyLowered(const std::vector<RtsChange>& changes) {
        for (const RtsChange& change : changes) {
            if (!change.raised) return true;
        }
        return false;
    }

    std::string Listed() const {
        std::string text;
        for (int32_t code : Statuses()) text += std::to_string(code) + " ";
        return text;
    }

    SerialTrace trace_;
};

// Faralon's settings dialog calls fnSetComPort on OK: the engine dropped the line and went on
// sending unkeyed (6.7 s of audio in the report).
TEST_F(EngineKeying, ThePortSetAgainKeepsTheKeyingAndAnotherPortTakesItOverAtOnce) {
    WriteSettings({"SOURCE=band"});
    Routine<IntInt_t>(core::kSetComPort)(kFirstPort, core::kPttRts);
    ASSERT_EQ(StartSoundCard(-1), 0);
    trace_.Mark("started");
    StartLongTransmission("started");
    trace_.Mark("keyed");
    Routine<IntInt_t>(core::kSetComPort)(kFirstPort, core::kPttRts);
    PumpUntil([] { return false; }, 300);
    trace_.Mark("same port");
    Routine<IntInt_t>(core::kSetComPort)(kSecondPort, core::kPttRts);
    PumpUntil([] { return false; }, 300);
    trace_.Mark("other port");
    Routine<Void_t>(core::kAbortTX)();
    ASSERT_TRUE(PumpUntil([&] { return StatusSeen(core::kStatusReceive, 2); }));
    trace_.Mark("aborted");

    EXPECT_FALSE(AnyLowered(trace_.RtsChanges("keyed", "same port"))) << "the same port set again unkeyed";
    // The first port let go, the second keyed: the last change there is a raise, after a drop.
    const std::vector<RtsChange> moved = trace_.RtsChanges("same port", "other port");
    EXPECT_TRUE(AnyLowered(moved)) << "the first port stayed keyed";
    EXPECT_TRUE(EndsRaised(moved)) << "the second port was not keyed";
    EXPECT_TRUE(EndsLowered(trace_.RtsChanges("other port", "aborted"))) << "the abort did not unkey";
}

// The engine waited without end for a playout that never came, with the transmitter keyed.
TEST_F(EngineKeying, AnOutputThatStopsTakingAudioReleasesThePttWithinASecond) {
    SoundServerFaults server;
    Routine<IntInt_t>(core::kSetComPort)(kFirstPort, core::kPttRts);
    ASSERT_EQ(StartSoundCard(-1), 0);
    trace_.Mark("started");
    StartLongTransmission("started");
    PumpUntil([] { return false; }, 1000);  // on the air for a while
    ASSERT_TRUE(server.Freeze());
    trace_.Mark("frozen");
    EXPECT_TRUE(PumpUntil([&] { return EndsLowered(trace_.RtsChanges("frozen")); }, 1000)) << "the PTT stayed keyed";
    EXPECT_TRUE(PumpUntil([&] { return StatusSeen(core::kStatusOutputTimeout); }, 1000))
        << "the problem was not reported";
    ASSERT_TRUE(server.Thaw());
    // Back to receiving: the next transmission keys as usual.
    trace_.Mark("thawed");
    Routine<Int_t>(core::kStartTX)(0);
    EXPECT_TRUE(PumpUntil([&] { return EndsRaised(trace_.RtsChanges("thawed")); }, 5000));
    Routine<Void_t>(core::kAbortTX)();
}

}  // namespace
}  // namespace tolmira::testing
