/*
 * Tests ReceivedRing, which stores received character codes through an ExchangeFile into a 50-slot
 * ring of keys in the kPskData section. Each stored code gives three writes in a fixed order: its
 * slot's value, POS set to that slot, and "0" in the next slot as a marker. MemoryProfileStore
 * records every write, so each test compares the exact sequence against Stored. The CharFilter
 * chosen at construction decides which codes are written at all.
 */
#include "common/received_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/memory_profile_store.h"

namespace tolmira {
namespace {

using testing::MemoryProfileStore;
using testing::ProfileWrite;

// Each test builds its own ring over exchange_, so no ring state passes from one test to the next.
class RingTest : public ::testing::Test {
protected:
    RingTest() : exchange_(store_, "C:\\tolmira") {}

    ProfileWrite Data(const std::string& key, const std::string& value) {
        return {exchange_.ExchangePath(), ini::kPskData, key, value};
    }
    // The three writes of one stored character, in their order.
    std::vector<ProfileWrite> Stored(int slot, int code) {
        // Slot 50 is followed by slot 1, so the marker wraps. For example, Stored(50, c) clears
        // slot 1, while Stored(3, c) clears slot 4.
        int next = slot < 50 ? slot + 1 : 1;
        return {Data(std::to_string(slot), std::to_string(code)), Data("POS", std::to_string(slot)),
                Data(std::to_string(next), "0")};
    }

    // store_ must be declared before exchange_, because members are built in declaration order and
    // exchange_ takes store_ in its constructor.
    MemoryProfileStore store_;
    ExchangeFile exchange_;
};

TEST_F(RingTest, FirstCharacterLandsInSlotOneWhateverPosHeld) {
    // The POS already in the file is ignored, and the first character still goes to slot 1.
    store_.Put(exchange_.ExchangePath(), ini::kPskData, "POS", "37");
    ReceivedRing ring(exchange_, CharFilter::Faralon);
    ring.StoreReceivedChar('A');
    EXPECT_EQ(store_.Writes(), Stored(1, 65));
}

TEST_F(RingTest, WrapsFromFiftyToOneWithTheMarkerInSlotOne) {
    ReceivedRing ring(exchange_, CharFilter::Faralon);
    // Slots 1 to 49 are filled and their writes discarded, so only the 50th character's writes are
    // checked.
    for (int i = 0; i < 49; ++i) ring.StoreReceivedChar('x');
    store_.ClearWrites();
    ring.StoreReceivedChar('y');
    EXPECT_EQ(store_.Writes(), Stored(50, 'y'));
    store_.ClearWrites();
    ring.StoreReceivedChar('z');
    EXPECT_EQ(store_.Writes(), Stored(1, 'z'));
    EXPECT_EQ(ring.RingPos(), 1);
}

TEST_F(RingTest, ResetStartsAgainAtSlotOne) {
    ReceivedRing ring(exchange_, CharFilter::Mirevan);
    for (int i = 0; i < 7; ++i) ring.StoreReceivedChar('x');
    // After seven characters, Reset sends the next two characters back to slots 1 and 2.
    ring.Reset();
    store_.ClearWrites();
    ring.StoreReceivedChar(13);
    ring.StoreReceivedChar(10);
    std::vector<ProfileWrite> expected = Stored(1, 13);
    for (const ProfileWrite& w : Stored(2, 10)) expected.push_back(w);
    EXPECT_EQ(store_.Writes(), expected);
}

struct FilterCase {
    CharFilter filter;
    int32_t code;
    bool stored;
};

// Builds gtest parameter names, which allow no '-'. For example, {Faralon, -5, false} becomes
// "Minus5Dropped".
std::string CaseName(const ::testing::TestParamInfo<FilterCase>& info) {
    const FilterCase& c = info.param;
    return (c.code < 0 ? "Minus" + std::to_string(-c.code) : "Code" + std::to_string(c.code)) +
           (c.stored ? "Stored" : "Dropped");
}

class RingFilterTest : public RingTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RingFilterTest, StoresAdmittedCodesAsPlainDecimalAndDropsTheRestSilently) {
    const FilterCase& c = GetParam();
    ReceivedRing ring(exchange_, c.filter);
    ring.StoreReceivedChar(c.code);
    if (c.stored) {
        EXPECT_EQ(store_.Writes(), Stored(1, c.code));
        EXPECT_EQ(ring.RingPos(), 1);
    } else {
        EXPECT_TRUE(store_.Writes().empty());
        // A dropped code writes nothing and leaves RingPos at 0, its value before anything has
        // been stored.
        EXPECT_EQ(ring.RingPos(), 0);
    }
}

// With Faralon, the codes 8, 10, 13, 27, 32 and 254 are stored, while 0, 7, 9, 31, 255, 300 and -5
// are dropped.
INSTANTIATE_TEST_SUITE_P(
    Faralon, RingFilterTest,
    ::testing::Values(FilterCase{CharFilter::Faralon, 8, true}, FilterCase{CharFilter::Faralon, 10, true},
                      FilterCase{CharFilter::Faralon, 13, true}, FilterCase{CharFilter::Faralon, 27, true},
                      FilterCase{CharFilter::Faralon, 32, true}, FilterCase{CharFilter::Faralon, 254, true},
                      FilterCase{CharFilter::Faralon, 0, false}, FilterCase{CharFilter::Faralon, 7, false},
                      FilterCase{CharFilter::Faralon, 9, false}, FilterCase{CharFilter::Faralon, 31, false},
                      FilterCase{CharFilter::Faralon, 255, false}, FilterCase{CharFilter::Faralon, 300, false},
                      FilterCase{CharFilter::Faralon, -5, false}),
    CaseName);

// With Mirevan, 0, 8 and 27 are dropped, while 9, 10, 13, 255, 300 and even -5 are stored as
// written.
INSTANTIATE_TEST_SUITE_P(
    Mirevan, RingFilterTest,
    ::testing::Values(FilterCase{CharFilter::Mirevan, 0, false}, FilterCase{CharFilter::Mirevan, 8, false},
                      FilterCase{CharFilter::Mirevan, 27, false}, FilterCase{CharFilter::Mirevan, 9, true},
                      FilterCase{CharFilter::Mirevan, 10, true}, FilterCase{CharFilter::Mirevan, 13, true},
                      FilterCase{CharFilter::Mirevan, 255, true}, FilterCase{CharFilter::Mirevan, 300, true},
                      FilterCase{CharFilter::Mirevan, -5, true}),
    CaseName);

TEST_F(RingTest, KeysAndValuesNeverCarryABlankOrALeadingZero) {
    ReceivedRing ring(exchange_, CharFilter::Mirevan);
    // Odd steps store -5 and even steps store 65. Across 120 characters the ring wraps twice, so
    // keys 1 to 50 and their markers all appear.
    for (int i = 0; i < 120; ++i) ring.StoreReceivedChar(i % 2 ? -5 : 65);
    for (const ProfileWrite& w : store_.Writes()) {
        for (const std::string* text : {&w.key, &w.value}) {
            EXPECT_EQ(text->find(' '), std::string::npos) << *text;
            // A leading '-' and a lone "0" marker are allowed; any other value must not start with
            // '0'.
            if (text->size() > 1 && (*text)[0] != '-') {
                EXPECT_NE((*text)[0], '0') << *text;
            }
        }
    }
}

}  // namespace
}  // namespace tolmira
