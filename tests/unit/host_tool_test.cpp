/*
 * Unit tests for the host tool's command lookup, its number parsing and its profile entry checks,
 * and for the RingFollower that reads received characters back out of the exchange file. The ring
 * tests wire one MemoryProfileStore into an ExchangeFile. A ReceivedRing writes characters into
 * that file and a RingFollower reads them, so the two sides share nothing but the stored entries.
 * Several tests edit the store directly to mimic a file read between writes. They then poll
 * repeatedly to show when the follower waits for a slot and when it gives up on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/exchange_file.h"
#include "common/received_ring.h"
#include "tests/support/memory_profile_store.h"
#include "tools/host/host_commands.h"
#include "tools/host/ring_follower.h"

namespace tolmira::host {
namespace {

// A command is found by its listed name in any letter case or by its number written in decimal;
// anything else yields nullopt.
TEST(HostCommands, NamesAndNumbersBothWork) {
    EXPECT_EQ(CommandNumber("StartTX"), 2024u);
    EXPECT_EQ(CommandNumber("setup"), 2051u);
    EXPECT_EQ(CommandNumber("WINDOW"), 2050u);
    EXPECT_EQ(CommandNumber("2035"), 2035u);
    EXPECT_EQ(CommandNumber("nonsense"), std::nullopt);
    EXPECT_EQ(CommandNumber(""), std::nullopt);
    EXPECT_EQ(CommandNumber("20x"), std::nullopt);
    // Every table entry must round-trip through its own name to its own message number.
    for (const HostCommand& command : HostCommands()) EXPECT_EQ(CommandNumber(command.name), command.message);
}

TEST(HostToolArguments, NumbersAreDecimalOrHexadecimalAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    };
    // Every case is parsed against the full range from the int32 minimum to the uint32 maximum, so
    // both signed and unsigned 32-bit values pass but one past either end fails. Leading zeros
    // stay decimal ("010" is 10). A minus sign may come before a hex prefix but not after it. No
    // whitespace, plus sign or bare "0x" is accepted.
    const Case cases[] = {
        {"0", 0}, {"010", 10}, {"2050", 2050}, {"-1", -1}, {"0x10", 16}, {"0X80000000", 0x80000000},
        {"-0x10", -16}, {"4294967295", 4294967295}, {"-2147483648", -2147483648LL},
        {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {" 12", std::nullopt},
        {"12 ", std::nullopt}, {"--1", std::nullopt}, {"+1", std::nullopt}, {"0x", std::nullopt},
        {"0x-1", std::nullopt}, {"4294967296", std::nullopt}, {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text, INT32_MIN, UINT32_MAX), c.value) << c.text;
    // Both bounds are inclusive: with 1..10, "10" passes while 0 and 11 are refused.
    EXPECT_EQ(ParseNumber("0", 1, 10), std::nullopt);
    EXPECT_EQ(ParseNumber("11", 1, 10), std::nullopt);
    EXPECT_EQ(ParseNumber("10", 1, 10), 10);
}

TEST(HostToolArguments, EntriesThatWouldBreakTheFilesLinesAreRefused) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        bool writable;
    };
    // An entry is writable only when none of its parts could start a new line, section or key.
    // Line breaks anywhere are refused. So are '=', '[' or a leading ';' in a key, ']' or '\r' in
    // a section, and an empty key or section. An empty value and a value holding spaces or '=' are
    // accepted.
    const Case cases[] = {
        {"RTTY-DATA", "SOUNDCARD", "0", true},
        {"RTTY-DATA", "STARTOPTION", "", true},
        {"GENERAL", "CALL", "DL1ABC / p = x", true},
        {"RTTY-DATA", "SOUNDCARD", "0\r\nPOS=7", false},
        {"RTTY-DATA", "SOUNDCARD", "0\n", false},
        {"RTTY-DATA", "SOUND\nCARD", "0", false},
        {"RTTY-DATA", "SOUND=CARD", "0", false},
        {"RTTY-DATA", "[GENERAL]", "0", false},
        {"RTTY-DATA", ";SOUNDCARD", "0", false},
        {"RTTY-DATA", "", "0", false},
        {"RTTY]DATA", "SOUNDCARD", "0", false},
        {"RTTY\rDATA", "SOUNDCARD", "0", false},
        {"", "SOUNDCARD", "0", false},
    };
    for (const Case& c : cases) {
        // An empty problem string means the entry may be written.
        EXPECT_EQ(ProfileEntryProblem(c.section, c.key, c.value).empty(), c.writable)
            << c.section << " / " << c.key << " / " << c.value;
    }
}

// The fields are constructed in declaration order, store_ first, then exchange_ over it, then
// ring_ and follower_ over exchange_. Reordering them would hand the ring and the follower an
// exchange file that is not yet built.
class RingFollowerTest : public ::testing::Test {
protected:
    RingFollowerTest() : exchange_(store_, "C:\\host"), ring_(exchange_, CharFilter::Mirevan), follower_(exchange_) {}

    void Store(const std::string& text) {
        // Going through unsigned char keeps bytes above 127 as positive codes instead of negative
        // ones.
        for (char c : text) ring_.StoreReceivedChar(static_cast<unsigned char>(c));
    }
    std::string Poll() {
        std::string text;
        // Poll yields int32 codes. Narrowing them to char suits only the plain ASCII text these
        // tests store.
        for (int32_t code : follower_.Poll()) text += static_cast<char>(code);
        return text;
    }

    testing::MemoryProfileStore store_;
    ExchangeFile exchange_;
    ReceivedRing ring_;
    RingFollower follower_;
};

TEST_F(RingFollowerTest, CollectsWhatArrivedSinceTheLastLookAcrossTheWrap) {
    EXPECT_EQ(Poll(), "");
    Store("CQ CQ DE ");
    EXPECT_EQ(Poll(), "CQ CQ DE ");
    EXPECT_EQ(Poll(), "");
    // The 9 characters already stored plus these 46 make 55, so the writer wraps round the ring
    // and the follower must read across the wrap.
    std::string longer = "DL1ABC DL1ABC PSE K and some more text to wrap";  // past slot 50
    Store(longer);
    EXPECT_EQ(Poll(), longer);
}

TEST_F(RingFollowerTest, SkipsWhatAnEarlierRunLeft) {
    Store("old text");
    // The follower's read point moves to where the ring already is, so "old text" is never
    // returned.
    follower_.SkipExisting();
    Store("new");
    EXPECT_EQ(Poll(), "new");
}

TEST_F(RingFollowerTest, ASlotMissingFromAFileCaughtMidRewriteIsReadAtTheNextLook) {
    Store("ABC");
    // POS already names slot 4, but the file was read while slot 4 was not written back yet.
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "POS", "4");
    // Only the three written slots come back. The follower stops at slot 4 instead of stepping
    // over it, so the next look returns 'D' (68) and the look after that returns nothing.
    EXPECT_EQ(Poll(), "ABC");
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "4", "68");
    EXPECT_EQ(Poll(), "D");
    EXPECT_EQ(Poll(), "");
}

TEST_F(RingFollowerTest, EveryCodeMirevanAdmitsComesThroughTheExtremesIncluded) {
    const std::vector<int32_t> codes = {std::numeric_limits<int32_t>::min(), -1, 1, 255, 256,
                                        std::numeric_limits<int32_t>::max()};
    for (int32_t code : codes) ring_.StoreReceivedChar(code);
    // Codes are stored as int32 without narrowing, so both extremes, negative codes and codes
    // above a byte must return unchanged and in order.
    EXPECT_EQ(follower_.Poll(), codes);
}

TEST_F(RingFollowerTest, ASlotStillAtItsEndMarkerIsWaitedForThenGivenUp) {
    Store("AB");
    // POS names slot 4 while slot 3 still shows the end marker an earlier look saw there.
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "4", "68");
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "POS", "4");
    // The follower returns "AB" and holds at slot 3 even though slot 4 is already filled.
    EXPECT_EQ(Poll(), "AB");
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "3", "67");
    // Once slot 3 is written, slots 3 and 4 come through together, in slot order.
    EXPECT_EQ(Poll(), "CD");

    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "5", "69");
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "6", "0");
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "7", "71");
    store_.Put(exchange_.ExchangePath(), "PSK31-DATA", "POS", "7");
    // Slot 6 never shows its character: after a few looks the follower goes on without it.
    std::string text;
    // 'E' arrives at once. Slot 6 is left at 0, and only after kPatienceLooks looks in all does
    // the follower step past it to 'G'.
    for (int look = 0; look < RingFollower::kPatienceLooks; ++look) text += Poll();
    EXPECT_EQ(text, "EG");
}

TEST_F(RingFollowerTest, AModuleStartedAfreshIsFollowedFromSlotOneWithoutTheEarlierRunsText) {
    // The earlier run goes round the ring once, so its text fills the slots after its end marker.
    for (const char* part : {"an earlier run that went round ", "the ring once: more than fifty characters"}) {
        Store(part);
        EXPECT_EQ(Poll(), part);
    }
    // A second ReceivedRing over the same exchange file stands for the module starting afresh from
    // slot 1.
    ReceivedRing restarted(exchange_, CharFilter::Mirevan);
    for (char c : std::string("hi")) restarted.StoreReceivedChar(c);
    std::string text;
    // Within kPatienceLooks looks the follower must notice the restart and return only "hi", none
    // of the earlier run's leftover text.
    for (int look = 0; look < RingFollower::kPatienceLooks; ++look) text += Poll();
    EXPECT_EQ(text, "hi");
    for (char c : std::string(" there")) restarted.StoreReceivedChar(c);
    EXPECT_EQ(Poll(), " there");
}

}  // namespace
}  // namespace tolmira::host
