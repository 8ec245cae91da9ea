/*
 * Reads the main window's placement settings from the exchange file. PlacementForCode maps a
 * numeric code to show topmost, show not topmost, hide or none. ReadMainWindowGeometry reads four
 * geometry keys, each falling back to a default. ReadStatusBarChange turns the status bar key into
 * a change, and StatusBarHeightAfter applies that change to a current height. Each case that
 * writes keys uses its own fresh MemoryProfileStore, so no key from one case leaks into the next.
 */
#include "psk_module/main_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "psk_module/soundcard_keys.h"
#include "tests/support/memory_profile_store.h"

namespace tolmira::psk {
namespace {

using testing::MemoryProfileStore;

TEST(MainPlacement, CodesAndWhatTheyAskFor) {
    struct Case { int16_t code; Placement placement; };
    // Only 1 and 101, 0 and 102, and 4 and 104 are recognised. Their neighbours, negatives and the
    // int16 maximum all give None.
    const Case cases[] = {
        {101, Placement::ShowTopmost},   {1, Placement::ShowTopmost},    {102, Placement::ShowNotTopmost},
        {0, Placement::ShowNotTopmost},  {104, Placement::Hide},         {4, Placement::Hide},
        {2, Placement::None},            {3, Placement::None},           {5, Placement::None},
        {103, Placement::None},          {105, Placement::None},         {-1, Placement::None},
        {-101, Placement::None},         {32767, Placement::None},
    };
    for (const Case& c : cases) EXPECT_EQ(PlacementForCode(c.code), c.placement) << c.code;
}

class GeometryTest : public ::testing::Test {
protected:
    GeometryTest() : exchange_(store_, "C:\\faralon") {}
    void Put(const char* keyName, const std::string& raw) {
        // Writes a raw value into the soundcard section of this fixture's exchange file.
        store_.Put(exchange_.ExchangePath(), ini::kPskSoundcard, keyName, raw);
    }
    MemoryProfileStore store_;
    ExchangeFile exchange_;
};

TEST_F(GeometryTest, NoKeysGiveTheDefaultPanel) {
    EXPECT_EQ(ReadMainWindowGeometry(exchange_), (WindowGeometry{0, 0, 350, 300}));
    // Reading must not write the defaults back: the store records no writes.
    EXPECT_TRUE(store_.Writes().empty());
}

TEST_F(GeometryTest, EachKeyIsCheckedOnItsOwnWithBothEndsAccepted) {
    struct Case { const char* keyName; const char* raw; WindowGeometry geometry; };
    // Each value counts only within 10..3000 inclusive; otherwise that key alone takes its
    // default. For example, left 9 gives 0 while 10 is kept, and height 9 gives 300. Negative and
    // non-numeric values also fall back.
    const Case cases[] = {
        {key::kLeft, "9", {0, 0, 350, 300}},      {key::kLeft, "10", {10, 0, 350, 300}},
        {key::kTop, "3000", {0, 3000, 350, 300}}, {key::kTop, "3001", {0, 0, 350, 300}},
        {key::kWidth, "3001", {0, 0, 350, 300}},  {key::kWidth, "3000", {0, 0, 3000, 300}},
        {key::kWidth, "10", {0, 0, 10, 300}},     {key::kHeight, "0", {0, 0, 350, 300}},
        {key::kHeight, "9", {0, 0, 350, 300}}, {key::kLeft, "-40", {0, 0, 350, 300}},
        {key::kLeft, "5", {0, 0, 350, 300}},      {key::kHeight, "junk", {0, 0, 350, 300}},
    };
    for (const Case& c : cases) {
        MemoryProfileStore fresh;
        ExchangeFile exchange(fresh, "C:\\faralon");
        fresh.Put(exchange.ExchangePath(), ini::kPskSoundcard, c.keyName, c.raw);
        EXPECT_EQ(ReadMainWindowGeometry(exchange), c.geometry) << c.keyName << "=" << c.raw;
    }
}

TEST_F(GeometryTest, AllFourKeysTogether) {
    Put(key::kTop, "120");
    Put(key::kLeft, "30");
    Put(key::kWidth, "514");
    Put(key::kHeight, "5");
    // The keys are independent: height 5 falls back to 300 while the other three values are kept.
    EXPECT_EQ(ReadMainWindowGeometry(exchange_), (WindowGeometry{30, 120, 514, 300}));
}

TEST(MainPlacement, AcceptedRangeOfOneValue) {
    // The second argument is what is returned outside 10..3000. INT32_MIN is refused like any
    // other low value.
    EXPECT_EQ(AcceptedGeometryValue(9, 350), 350);
    EXPECT_EQ(AcceptedGeometryValue(10, 350), 10);
    EXPECT_EQ(AcceptedGeometryValue(3000, 350), 3000);
    EXPECT_EQ(AcceptedGeometryValue(3001, 350), 350);
    EXPECT_EQ(AcceptedGeometryValue(INT32_MIN, 0), 0);
}

TEST_F(GeometryTest, StatusBarSetting) {
    struct Case { const char* raw; StatusBarChange change; int heightFrom17; };
    // A missing key or "1" shows the bar at 16 px and "0" hides it. Any other value leaves the
    // current height as it is, here 17.
    const Case cases[] = {
        {nullptr, StatusBarChange::Show, 16}, {"1", StatusBarChange::Show, 16},
        {"0", StatusBarChange::Hide, 0},      {"2", StatusBarChange::Unchanged, 17},
        {"-1", StatusBarChange::Unchanged, 17},
    };
    for (const Case& c : cases) {
        MemoryProfileStore fresh;
        ExchangeFile exchange(fresh, "C:\\faralon");
        if (c.raw) fresh.Put(exchange.ExchangePath(), ini::kPskSoundcard, key::kStatusBar, c.raw);
        const StatusBarChange change = ReadStatusBarChange(exchange);
        EXPECT_EQ(change, c.change) << (c.raw ? c.raw : "missing");
        EXPECT_EQ(StatusBarHeightAfter(change, 17), c.heightFrom17) << (c.raw ? c.raw : "missing");
    }
}

}  // namespace
}  // namespace tolmira::psk
