// Long runs at a high rate. Faralon: the stand-in engine's full-width frames, characters and
// status codes as fast as Faralon takes them while the host retunes, switches the display
// between spectrum and waterfall and widens it again. Mirevan: the stand-in mmtty sends a stream
// of characters and reports while the host relays commands to it. In both the host reads every
// admitted character, in order, and the module's windows, GDI objects and working set stay flat.
//
// TOLMIRA_SOAK_SECONDS sets each run's length (15 s by default; `make soak` runs longer).
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "common/mmtty_protocol.h"
#include "common/pskcore_protocol.h"
#include "common/rtty_traffic.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/faralon_fixture.h"
#include "tests/system/support/mirevan_stage.h"
#include "tools/host/ring_follower.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 10000;
// The working set may breathe with the heap and Wine's caches, but not grow with the run.
constexpr SIZE_T kWorkingSetSlackBytes = 4u << 20;

DWORD SoakMs() {
    const char* seconds = std::getenv("TOLMIRA_SOAK_SECONDS");
    const long value = seconds ? std::strtol(seconds, nullptr, 10) : 0;
    return static_cast<DWORD>(value > 0 ? value : 15) * 1000;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<size_t*>(count);
    return TRUE;
}

// The USER objects a module holds: its top-level windows and all their children, counted by the
// window manager as the program made them.
size_t WindowsOf(const host::ModuleProcess& process) {
    size_t count = 0;
    for (HWND window : process.TopLevelWindows()) {
        ++count;
        EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

SIZE_T WorkingSet(const host::ModuleProcess& process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process.Pid());
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(handle, &counters, sizeof counters);
    CloseHandle(handle);
    return counters.WorkingSetSize;
}

// What a run samples once it has warmed up and again at its end.
struct Sample {
    size_t windows = 0;
    long gdiObjects = 0;
    SIZE_T workingSet = 0;
};

// Polls the ring as a host does, every 20 ms, for the run's length, with `between` done at each
// look (told how many characters have come so far); then `stop` ends the stream and what was still queued is read. The text read comes back.
std::string FollowRing(host::RingFollower& ring, DWORD runMs, const std::function<void(DWORD, size_t)>& between,
                       const std::function<void()>& warmedUp, const std::function<void()>& stop) {
    std::string text;
    bool sampled = false;
    for (DWORD start = GetTickCount(), elapsed = 0; elapsed < runMs; elapsed = GetTickCount() - start) {
        for (int32_t code : ring.Poll()) text += static_cast<char>(code);
        between(elapsed, text.size());
        if (!sampled && elapsed >= runMs / 4) {
            warmedUp();
            sampled = true;
        }
        Sleep(20);
    }
    stop();
    // What is still queued comes in within a moment once nothing more is sent.
    const DWORD stopped = GetTickCount();
    for (DWORD quiet = stopped; GetTickCount() - quiet < 1000 && GetTickCount() - stopped < kWaitMs; Sleep(20)) {
        const std::vector<int32_t> codes = ring.Poll();
        if (!codes.empty()) quiet = GetTickCount();
        for (int32_t code : codes) text += static_cast<char>(code);
    }
    return text;
}

// Every character of `received` is the next one of `sent`, which repeats from its start.
void ExpectInOrderWithoutLoss(const std::string& received, const std::string& sent, size_t atLeast) {
    EXPECT_GE(received.size(), atLeast) << "too little came through";
    for (size_t i = 0; i < received.size(); ++i) {
        if (received[i] != sent[i % sent.size()]) {
            ADD_FAILURE() << "character " << i << " is '" << received[i] << "', expected '" << sent[i % sent.size()]
                          << "': " << received.substr(i > 20 ? i - 20 : 0, 60);
            return;
        }
    }
}

void ExpectFlat(const Sample& warm, const Sample& end) {
    EXPECT_EQ(end.windows, warm.windows) << "windows";
    EXPECT_EQ(end.gdiObjects, warm.gdiObjects) << "GDI objects";
    EXPECT_LE(end.workingSet, warm.workingSet + kWorkingSetSlackBytes) << "working set grew from " << warm.workingSet;
}

constexpr char kSoakText[] = "CQ CQ de SOAK test 0123456789 ";
// The senders keep at most this many characters ahead of what the host has read: the modules'
// queues stay short on a busy machine and the ring (50 slots) is never overrun between looks.
constexpr size_t kMostAhead = 40;

class FaralonSoak : public FaralonTest {
protected:
    long GdiObjects() {
        DWORD_PTR held = 0;
        SendMessageTimeoutA(panel_, RegisterWindowMessageA(psk::kGdiObjectsMessageName), 0, 0, SMTO_ABORTIFHUNG, 5000,
                            &held);
        return static_cast<long>(held);
    }
    Sample Take() { return {WindowsOf(module_.Process()), GdiObjects(), WorkingSet(module_.Process())}; }
    void WidenToTheWholeBand() {
        SendMessageTimeoutA(host::Control(panel_, psk::id::kFWeite), TBM_SETPOS, TRUE, 4000, SMTO_ABORTIFHUNG, 5000,
                            nullptr);
    }
};

// The stand-in engine answers every frame with a full-width spectrum; its notifications are
// posted by the test, as the engine posts them, so that it can keep just ahead of the host.
TEST_F(FaralonSoak, FramesCharactersAndCommandsAtAHighRate) {
    engine_.SetFftPattern("0,5,10,20,40,80,100,60,30,15");
    host::RingFollower ring(module_.Exchange());
    StartRunning();
    WidenToTheWholeBand();
    const std::string sent = kSoakText;
    Sample warm;
    size_t posted = 0;
    int second = 0;
    const std::string text = FollowRing(
        ring, SoakMs(),
        [&](DWORD elapsedMs, size_t received) {
            if (posted < received + kMostAhead) {
                engine_.Notify(pskcore::kReceiveFrequency, 1000 + posted % 1000, static_cast<LPARAM>(posted % 101));
                for (int i = 0; i < 5; ++i, ++posted) {
                    engine_.Notify(pskcore::kReceivedChar, static_cast<unsigned char>(sent[posted % sent.size()]), 0);
                }
                engine_.Notify(pskcore::kStatus, posted % 2 ? 0 : 2, 0);
                engine_.Notify(pskcore::kReceiveFrequency, 1500, 50);
            }
            if (static_cast<int>(elapsedMs / 1000) == second) return;
            second = static_cast<int>(elapsedMs / 1000);
            // Once a second: the other display, the whole band again, and commands in between.
            PostMessageA(host::Control(panel_, psk::id::kWaterfall), BM_CLICK, 0, 0);
            WidenToTheWholeBand();
            Post(host::kRxFrequency, 1000 + 100 * (second % 10));
            Post(host::kRxMode, second % 3);
            Post(host::kTxTracksRx, second % 2);
        },
        [&] { warm = Take(); }, [] {});
    ASSERT_TRUE(module_.Process().Running());
    ExpectInOrderWithoutLoss(text, sent, posted);
    EXPECT_EQ(text.size(), posted);
    ExpectFlat(warm, Take());
}

// The notifications come from the test itself, posted to Mirevan's window as mmtty posts them:
// the stand-in's own live mode paces itself and skips what it could not send in time, so only
// this way is every character sent known. The stand-in still takes the relayed commands.
TEST(MirevanSoak, NotificationsAndRelayedCommandsAtAHighRate) {
    constexpr uint32_t kRelayedCode = 1000;  // and up: no code mmtty knows
    constexpr int kCharsPerLook = 4;  // up to 200 characters a second at a look every 20 ms
    MirevanStage mirevan;
    host::RingFollower ring(mirevan.Exchange());
    mirevan.Start();
    ASSERT_TRUE(mirevan.WaitForRtty(ini::kSoundcard, "1", kWaitMs));
    const UINT mmttyMessage = RegisterWindowMessageA(mmtty::kMessageName);
    std::string sent;
    for (std::string_view line : RttyTraffic()) sent += std::string(line) + "\r\n";
    auto take = [&] { return Sample{WindowsOf(mirevan.Stage().Process()), 0, WorkingSet(mirevan.Stage().Process())}; };
    Sample warm;
    size_t posted = 0, relayed = 0;
    const std::string text = FollowRing(
        ring, SoakMs(),
        [&](DWORD, size_t received) {
            if (posted >= received + kMostAhead) return;
            for (int i = 0; i < kCharsPerLook; ++i, ++posted) {
                PostMessageA(mirevan.Dummy1(), mmttyMessage, mmtty::kNoteChar,
                             static_cast<unsigned char>(sent[posted % sent.size()]));
            }
            PostMessageA(mirevan.Dummy1(), mmttyMessage, mmtty::kNoteLevel, static_cast<LPARAM>(posted % 101));
            mirevan.PostHost(host::kRelayToMmtty, kRelayedCode + relayed % 7, static_cast<LPARAM>(relayed));
            ++relayed;
        },
        [&] { warm = take(); }, [] {});
    ASSERT_TRUE(mirevan.MirevanRunning());
    ExpectInOrderWithoutLoss(text, sent, posted);
    EXPECT_EQ(text.size(), posted);
    ExpectFlat(warm, take());
    // Every relayed command reached the RTTY program, in order.
    auto relays = [&] {
        std::vector<int32_t> order;
        for (const MmttyPost& post : mirevan.MmttyPosts()) {
            if (post.wParam >= kRelayedCode) order.push_back(post.lParam);
        }
        return order;
    };
    std::vector<int32_t> expected(relayed);
    for (size_t i = 0; i < relayed; ++i) expected[i] = static_cast<int32_t>(i);
    EXPECT_TRUE(host::WaitUntil([&] { return relays().size() >= relayed; }, kWaitMs));
    EXPECT_EQ(relays(), expected);
}

}  // namespace
}  // namespace tolmira::testing
