// The open PSKCore.dll under faults a host integrator meets: calls from two threads at once, a
// search range beyond reason, and a sound device that freezes, vanishes and comes back (the
// private sound server stopped, frozen and restarted through the band desk). The transmitter is
// never left on the air and the host is never held up.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>
#include <vector>

#include "tests/system/support/band_desk.h"
#include "tests/system/support/engine_routines_fixture.h"
#include "tests/system/support/psk31_audio.h"
#include "tools/modem/edit_distance.h"

namespace tolmira::testing {
namespace {

namespace core = tolmira::pskcore;

// The threads of this process, as the platform lists them.
size_t ThreadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    size_t count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

class EngineHostFaults : public OpenEngineRoutinesTest {};

// How far up the process's handle table is in use, where the platform counts no handles (Wine):
// it hands out the lowest free slots, so a fresh batch of handles reaches higher for every handle
// left open meanwhile below its top.
uintptr_t TopOfFreshHandles() {
    std::vector<HANDLE> batch(256);
    for (HANDLE& handle : batch) handle = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    uintptr_t top = 0;
    for (HANDLE handle : batch) top = std::max(top, reinterpret_cast<uintptr_t>(handle));
    for (HANDLE handle : batch) CloseHandle(handle);
    return top;
}

TEST_F(EngineHostFaults, StartsAndStopsFromTwoThreadsAtOnceLeaveNoThreadOrHandleBehind) {
    WriteWav("rx.wav", Psk31Audio("de DL1ABC", 1500, 10, 5));
    WriteSettings({"SOURCE=file", "INPUT=rx.wav", "LOOP=1"});
    ASSERT_NE(Load(), nullptr);
    const auto start = Routine<Start_t>(core::kStartSoundCard);
    const auto stop = Routine<Void_t>(core::kStopSoundCard);
    const int32_t window = static_cast<int32_t>(reinterpret_cast<intptr_t>(window_));
    std::atomic<int> refused{0};
    auto pairs = [&](int count) {
        for (int i = 0; i < count; ++i) {
            if (start(window, -1, 1) != core::kStatusReceive) ++refused;
            stop();
        }
    };
    auto fromTwoThreads = [&](int count) {
        std::thread first(pairs, count), second(pairs, count);
        first.join();
        second.join();
    };
    // A short round first: what the platform keeps after the first use of a thread or of a lock
    // two threads contend for is not counted.
    fromTwoThreads(20);
    const size_t threadsBefore = ThreadCount();
    const uintptr_t handlesBefore = TopOfFreshHandles();
    fromTwoThreads(200);
    EXPECT_EQ(refused.load(), 0);
    EXPECT_TRUE(PumpUntil([&] { return ThreadCount() <= threadsBefore; }, 5000))
        << ThreadCount() << " threads, " << threadsBefore << " before";
    // Waited for as the threads are: a thread on its way out may hold a handle a moment longer.
    EXPECT_TRUE(PumpUntil([&] { return TopOfFreshHandles() <= handlesBefore; }, 5000))
        << "handles were left open: top " << TopOfFreshHandles() << ", " << handlesBefore << " before";
}

// Ranges beyond the band made the receiver search every bin of them while the routines waited
// (18 s for the next call after INT_MAX); held to the band, the station is still found and read.
TEST_F(EngineHostFaults, SearchRangesBeyondTheBandStillFindAndReadTheStation) {
    const std::string sent = "CQ de DL1ABC k\r\n";
    WriteWav("rx.wav", Psk31Audio(sent, 1660, 10, 6));
    for (int32_t range : {INT_MAX, 100'000'000}) {
        WriteSettings({"SOURCE=file", "INPUT=rx.wav", "SPEED=2"});
        received_.clear();
        ASSERT_EQ(StartSoundCard(-1), 0);
        Routine<Int3_t>(core::kSetRXFrequency)(1500, range, 0);
        EXPECT_TRUE(PumpUntil([&] { return Characters().size() >= sent.size(); })) << range << ": " << Characters();
        EXPECT_LE(modem::EditDistance(sent, Characters()), 1u) << range << ": " << Characters();
        Routine<Void_t>(core::kStopSoundCard)();
    }
}

class EngineSoundFaults : public OpenEngineRoutinesTest {
protected:
    void SetUp() override { RequireSoundServer(); }
    // Index of the first notification after the ones seen so far.
    size_t Mark() const { return received_.size(); }
    bool StatusSince(size_t mark, int32_t code) const {
        for (size_t i = mark; i < received_.size(); ++i) {
            if (received_[i].message == core::kStatus && static_cast<int32_t>(received_[i].wParam) == code) return true;
        }
        return false;
    }

    SoundServerFaults server_;
};

TEST_F(EngineSoundFaults, ADeviceThatComesBackIsReopenedAndHeardAgain) {
    const std::string sent = "CQ CQ de DL1ABC pse k\r\n";
    ASSERT_EQ(StartSoundCard(-1), 0);
    ASSERT_TRUE(PumpUntil([&] { return Of(core::kReceiveFrequency).size() >= 3; }));
    ASSERT_TRUE(server_.Kill());
    const size_t gone = Mark();
    ASSERT_TRUE(PumpUntil([&] { return StatusSince(gone, core::kStatusInputTimeout); })) << "the loss was not reported";
    ASSERT_TRUE(server_.Revive());
    const size_t back = Mark();
    ASSERT_TRUE(PumpUntil([&] { return StatusSince(back, core::kStatusReceive); })) << "the return was not reported";
    size_t heard = Characters().size();
    const std::string copy = PlayUntilCopied(Psk31Audio(sent, 1500, 10, 11), sent, 1, [&] {
        EXPECT_TRUE(PumpUntil([&] { return Characters().size() >= heard + sent.size(); }, 5000)) << Characters();
        const std::string text = Characters().substr(heard);
        heard = Characters().size();
        return text;
    });
    EXPECT_LE(modem::EditDistance(sent, copy), 1u) << Characters();
}

// A frozen device held fnStopSoundCard 13.7 s: the host's window thread with it.
TEST_F(EngineSoundFaults, AFrozenDeviceDoesNotHoldUpTheStop) {
    ASSERT_EQ(StartSoundCard(-1), 0);
    ASSERT_TRUE(PumpUntil([&] { return Of(core::kReceiveFrequency).size() >= 3; }));
    ASSERT_TRUE(server_.Freeze());
    std::atomic<bool> stopped{false};
    std::thread host([&] {
        Routine<Void_t>(core::kStopSoundCard)();
        stopped = true;
    });
    const bool inTime = PumpUntil([&] { return stopped.load(); }, 3000);
    EXPECT_TRUE(server_.Thaw());
    host.join();
    EXPECT_TRUE(inTime) << "fnStopSoundCard waited for the frozen device";
}

}  // namespace
}  // namespace tolmira::testing
