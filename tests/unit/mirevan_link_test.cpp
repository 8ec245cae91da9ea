// The link to mmtty against an in-memory TOLMIRA.INI and a channel that records every post
// together with how many writes the file had seen by then, so the order of posts and writes
// is checked as well.
#include "rtty_module/mmtty_link.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/mmtty_protocol.h"
#include "rtty_module/mirevan_ids.h"
#include "tests/support/memory_profile_store.h"

namespace tolmira::mirevan {
namespace {

using tolmira::testing::MemoryProfileStore;
using tolmira::testing::ProfileWrite;

// One recorded post. writesBefore is the number of profile writes the store held when the post was
// made, so a test can tell whether the post came before or after a given write.
struct Post {
    WindowHandle window;
    uint32_t wParam;
    int32_t lParam;
    size_t writesBefore;
    bool operator==(const Post&) const = default;
};

// Channel that sends nothing. It appends each post to posts and treats a window as existing only
// when it is in windows. It returns startedProgramWindow as the started program's window, which
// stays 0 unless a test sets it.
class RecordingChannel final : public MmttyChannel {
public:
    explicit RecordingChannel(const MemoryProfileStore& store) : store_(store) {}
    void Post(WindowHandle window, uint32_t wParam, int32_t lParam) override {
        posts.push_back({window, wParam, lParam, store_.Writes().size()});
    }
    bool IsWindow(WindowHandle window) override { return windows.count(window) != 0; }
    WindowHandle StartedProgramWindow() override { return startedProgramWindow; }

    // The elaborated struct Post is required because the member function Post hides the struct's
    // name inside this class.
    std::vector<struct Post> posts;
    // kMmtty and kSecond count as existing windows; kDummy1, 0 and 0xFFFF do not.
    std::set<WindowHandle> windows = {0x3000A, 0x4000B};
    WindowHandle startedProgramWindow = 0;

private:
    // Held by reference, so the store must outlive the channel. The fixture declares store_ before
    // channel_, so the store is built first and destroyed last.
    const MemoryProfileStore& store_;
};

constexpr WindowHandle kDummy1 = 0x2F04A;
constexpr WindowHandle kMmtty = 0x3000A;
constexpr WindowHandle kSecond = 0x4000B;

class MmttyLinkTest : public ::testing::Test {
protected:
    // Member order matters. exchange_ uses store_, ring_ uses exchange_, and link_ uses all three,
    // so each is constructed after what it is given. The kDummy1 handle set here is the lParam of
    // every greeting post checked below.
    MmttyLinkTest()
        : exchange_(store_, "C:\\tolmira"), ring_(exchange_, CharFilter::Mirevan), channel_(store_),
          link_(exchange_, ring_, channel_) {
        link_.SetDummy1(kDummy1);
    }

    // Expected writes to the exchange file. Reports go under ini::kRttyData and ring entries under
    // ini::kPskData.
    ProfileWrite Rtty(const std::string& key, const std::string& value) {
        return {exchange_.ExchangePath(), ini::kRttyData, key, value};
    }
    ProfileWrite Ring(const std::string& key, const std::string& value) {
        return {exchange_.ExchangePath(), ini::kPskData, key, value};
    }

    MemoryProfileStore store_;
    ExchangeFile exchange_;
    ReceivedRing ring_;
    RecordingChannel channel_;
    MmttyLink link_;
};

// Codes 0x8000 through 0x800D each have an action, and 0x800E, 0x7FFF, 0, 2 and 0x18003 are
// ignored. Because 0x18003 is ignored even though its low 16 bits equal the character code 0x8003,
// the whole value is matched.
TEST_F(MmttyLinkTest, NotificationTableNamesEveryReportKey) {
    struct Case {
        uint32_t code;
        NotificationAction action;
        const char* key;
    };
    const Case cases[] = {
        {0x8000, NotificationAction::Announce, nullptr},        {0x8001, NotificationAction::WriteReport, "TXM_REQHANDLE"},
        {0x8002, NotificationAction::Ignore, nullptr},          {0x8003, NotificationAction::StoreChar, nullptr},
        {0x8004, NotificationAction::WriteReport, "TXM_PTTEVENT"}, {0x8005, NotificationAction::WriteReport, "TXM_WIDTH"},
        {0x8006, NotificationAction::WriteReport, "TXM_BAUD"},  {0x8007, NotificationAction::WriteReport, "TXM_MARK"},
        {0x8008, NotificationAction::WriteReport, "TXM_SPACE"}, {0x8009, NotificationAction::WriteReport, "TXM_SWITCH"},
        {0x800A, NotificationAction::WriteReport, "TXM_VIEW"},  {0x800B, NotificationAction::WriteReport, "TXM_LEVEL"},
        {0x800C, NotificationAction::WriteReport, "TXM_RESO"},  {0x800D, NotificationAction::WriteReport, "TXM_THREAD"},
        {0x800E, NotificationAction::Ignore, nullptr},          {0x7FFF, NotificationAction::Ignore, nullptr},
        {0, NotificationAction::Ignore, nullptr},               {2, NotificationAction::Ignore, nullptr},
        {0x18003, NotificationAction::Ignore, nullptr},
    };
    for (const Case& c : cases) {
        NotificationRule rule = RuleForNotification(c.code);
        EXPECT_EQ(rule.action, c.action) << std::hex << c.code;
        // A null key is compared as an empty string, so both sides fit one EXPECT_EQ.
        EXPECT_EQ(rule.key ? std::string(rule.key) : "", c.key ? std::string(c.key) : "") << std::hex << c.code;
    }
}

// LookedUp(0) leaves the link with no window, and startedProgramWindow is still 0. Greeting, relay
// and exit therefore produce no post and no write.
TEST_F(MmttyLinkTest, GreetingBeforeMmttyIsKnownReachesNobody) {
    link_.LookedUp(0);
    link_.Greet();
    link_.Relay(5, 7);
    link_.SendExit();
    EXPECT_TRUE(channel_.posts.empty());
    EXPECT_TRUE(store_.Writes().empty());
}

// Only the exit falls back to the started program's window; Greet and Relay still post nothing, so
// the single post is the exit with writesBefore 0.
TEST_F(MmttyLinkTest, ExitReachesTheStartedProgramEvenWhenItNeverBecameKnown) {
    link_.LookedUp(0);
    channel_.startedProgramWindow = kMmtty;
    link_.Greet();
    link_.Relay(5, 7);
    link_.SendExit();
    EXPECT_EQ(channel_.posts, (std::vector<Post>{{kMmtty, mmtty::kExit, 0, 0}}));
}

// Two greetings, wParam 0 carrying the kDummy1 handle, come around one wParam 1 post. All three
// have writesBefore 0, so each precedes the single SOUNDCARD=1 write.
TEST_F(MmttyLinkTest, FoundThenAnnouncedGreetsTwiceAndStartsOnceThenWritesSoundcard) {
    link_.LookedUp(kMmtty);
    link_.Greet();
    link_.OnNotification(mmtty::kNoteAnnounce, static_cast<int32_t>(kMmtty));
    const int32_t dummy1 = static_cast<int32_t>(kDummy1);
    EXPECT_EQ(channel_.posts, (std::vector<Post>{{kMmtty, 0, dummy1, 0}, {kMmtty, 1, 0, 0}, {kMmtty, 0, dummy1, 0}}));
    // The reply goes out before "SOUNDCARD" is written.
    EXPECT_EQ(store_.Writes(), (std::vector<ProfileWrite>{Rtty("SOUNDCARD", "1")}));
}

// The announcement names kSecond rather than the looked-up kMmtty. All three posts go to kSecond:
// first one from the lookup and announcement, then the relay with its 5 and 7 passed through
// unchanged, then the exit with lParam 0.
TEST_F(MmttyLinkTest, EveryLaterPostGoesToTheNewestAnnouncedWindow) {
    link_.LookedUp(kMmtty);
    link_.OnNotification(mmtty::kNoteAnnounce, static_cast<int32_t>(kSecond));
    link_.Relay(5, 7);
    link_.SendExit();
    ASSERT_EQ(channel_.posts.size(), 3u);
    for (const Post& post : channel_.posts) EXPECT_EQ(post.window, kSecond);
    EXPECT_EQ(channel_.posts[1].wParam, 5u);
    EXPECT_EQ(channel_.posts[1].lParam, 7);
    EXPECT_EQ(channel_.posts[2].wParam, mmtty::kExit);
    EXPECT_EQ(channel_.posts[2].lParam, 0);
}

// Neither 0xFFFF nor 0 is among the channel's windows, so both announcements are dropped. There is
// no reply and no SOUNDCARD write, and the exit still goes to kMmtty.
TEST_F(MmttyLinkTest, AnnouncementNamingNoWindowIsIgnored) {
    link_.LookedUp(kMmtty);
    link_.OnNotification(mmtty::kNoteAnnounce, 0xFFFF);  // the platform's broadcast address
    link_.OnNotification(mmtty::kNoteAnnounce, 0);
    link_.SendExit();
    EXPECT_EQ(channel_.posts, (std::vector<Post>{{kMmtty, mmtty::kExit, 0, 0}}));
    EXPECT_TRUE(store_.Writes().empty());
}

// No window is looked up, yet reports are still written, including a negative value and INT32_MAX.
// kNoteIgnored and 0x800E add no write.
TEST_F(MmttyLinkTest, ReportsAreWrittenAsPlainSignedDecimal) {
    link_.OnNotification(mmtty::kNoteWidth, 45);
    link_.OnNotification(mmtty::kNoteWidth, -1);
    link_.OnNotification(mmtty::kNoteThread, 2147483647);
    link_.OnNotification(mmtty::kNoteIgnored, 3);
    link_.OnNotification(0x800E, 4);
    EXPECT_EQ(store_.Writes(), (std::vector<ProfileWrite>{Rtty("TXM_WIDTH", "45"), Rtty("TXM_WIDTH", "-1"),
                                                          Rtty("TXM_THREAD", "2147483647")}));
}

// The filter drops 0, 8 and 27 and stores the other five, so the ring position ends at 5. The
// first write puts 9 at ring key 1 and write index 12 puts -5 at key 5, so each stored character
// takes more than one write; only these two writes are pinned.
TEST_F(MmttyLinkTest, CharactersGoIntoTheRingThroughMirevansFilter) {
    for (int32_t code : {0, 8, 27, 9, 13, 10, 255, -5}) link_.OnNotification(mmtty::kNoteChar, code);
    EXPECT_EQ(ring_.RingPos(), 5);
    EXPECT_EQ(store_.Writes().front(), Ring("1", "9"));
    EXPECT_EQ(store_.Writes()[12], Ring("5", "-5"));
}

}  // namespace
}  // namespace tolmira::mirevan
