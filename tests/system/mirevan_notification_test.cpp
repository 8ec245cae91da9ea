// What mmtty's notifications leave in TOLMIRA.INI: received characters in the ring, through
// Mirevan's filter, reports under their "TXM_" keys, and nothing for everything else.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "standins/mmtty/standin_mmtty.h"
#include "tests/system/support/mirevan_stage.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 5000;

class MirevanNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // Left by an earlier run: the first character must still land in slot 1.
        mirevan_.Exchange().WriteIni("PSK31-DATA", "POS", "37");
        mirevan_.Start();
        ASSERT_TRUE(mirevan_.WaitForRtty("SOUNDCARD", "1", kWaitMs));
    }

    void Notify(uint32_t code, int32_t value) { mirevan_.TellStandIn(standin::kControlNotify, code, value); }
    std::string Data(const std::string& key) {
        return mirevan_.Exchange().ReadIniString("PSK31-DATA", key, "(missing)");
    }
    std::set<std::string> FileLines() {
        std::istringstream text(mirevan_.Stage().ReadText("TOLMIRA.INI"));
        std::set<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.insert(line);
        }
        return lines;
    }

    MirevanStage mirevan_;
};

TEST_F(MirevanNotifications, CharactersPassMirevansFilterIntoTheRing) {
    for (int32_t code : {0, 65, 8, 9, 27, 10, 13, 255, 300, -5}) Notify(0x8003, code);
    // The end marker after slot 7 is the last write: reading while Mirevan still rewrites the file
    // could catch it half written.
    ASSERT_TRUE(host::WaitUntil([&] { return Data("POS") == "7" && Data("8") == "0"; }, kWaitMs));
    const char* expected[] = {"65", "9", "10", "13", "255", "300", "-5", "0"};
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(Data(std::to_string(slot)), expected[slot - 1]) << slot;
}

TEST_F(MirevanNotifications, ReportsLandUnderTheirKeys) {
    struct Report {
        uint32_t code;
        const char* key;
    };
    const Report reports[] = {{0x8001, "TXM_REQHANDLE"}, {0x8004, "TXM_PTTEVENT"}, {0x8005, "TXM_WIDTH"},
                              {0x8006, "TXM_BAUD"},      {0x8007, "TXM_MARK"},     {0x8008, "TXM_SPACE"},
                              {0x8009, "TXM_SWITCH"},    {0x800A, "TXM_VIEW"},     {0x800B, "TXM_LEVEL"},
                              {0x800C, "TXM_RESO"},      {0x800D, "TXM_THREAD"}};
    int32_t value = 40;
    for (const Report& report : reports) Notify(report.code, ++value);
    ASSERT_TRUE(mirevan_.WaitForRtty("TXM_THREAD", std::to_string(value), kWaitMs));
    value = 40;
    for (const Report& report : reports) EXPECT_EQ(mirevan_.Rtty(report.key), std::to_string(++value)) << report.key;

    Notify(0x8005, -1);
    EXPECT_TRUE(mirevan_.WaitForRtty("TXM_WIDTH", "-1", kWaitMs));
}

TEST_F(MirevanNotifications, OtherCodesAndOtherMessageNumbersWriteNothing) {
    std::set<std::string> before = FileLines();
    Notify(0x8002, 11);
    Notify(0x800E, 12);
    Notify(0x7FFF, 13);
    mirevan_.TellStandIn(standin::kControlNotifyOther, 0x8003, 65);
    mirevan_.TellStandIn(standin::kControlNotifyOther, 0x8005, 45);
    // Handled in order: once this one is written, the ones before it have been handled.
    Notify(0x8001, 77);
    ASSERT_TRUE(mirevan_.WaitForRtty("TXM_REQHANDLE", "77", kWaitMs));
    std::set<std::string> expected = before;
    expected.insert("TXM_REQHANDLE=77");
    EXPECT_EQ(FileLines(), expected);
}

}  // namespace
}  // namespace tolmira::testing
