#include "psk_module/soundcard_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_profile_store.h"
#include "tests/support/test_names.h"

namespace tolmira::psk {
namespace {

using testing::MemoryProfileStore;

class SoundcardSettingsTest : public ::testing::Test {
protected:
    SoundcardSettingsTest() : exchange_(store_, "C:\\tolmira") {}

    void Put(const char* section, const char* key, const std::string& raw) {
        store_.Put(exchange_.ExchangePath(), section, key, raw);
    }

    MemoryProfileStore store_;
    ExchangeFile exchange_;
};

TEST_F(SoundcardSettingsTest, NoFileGivesTheDefaultsAndWritesNothing) {
    SoundcardSettings expected;  // 1500, 25, 50, 50, 0, 1, 50
    expected.centerFrequency = 1500;
    expected.searchRange = 25;
    expected.afcLimit = 50;
    expected.squelchLevel = 50;
    expected.pttMode = 0;
    expected.portNumber = 1;
    expected.displayLight = 50;
    EXPECT_EQ(ReadSoundcardSettings(exchange_), expected);
    EXPECT_EQ(ReadStationCallSign(exchange_), "MYCALL");
    EXPECT_TRUE(store_.Writes().empty());
}

struct RangeCase {
    const char* key;
    const char* stored;
    int32_t SoundcardSettings::*intField;
    int16_t SoundcardSettings::*shortField;
    int32_t expected;
};

class SoundcardRangeTest : public SoundcardSettingsTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SoundcardRangeTest, StoredValueBecomesWhatTheEngineGets) {
    const RangeCase& c = GetParam();
    Put("PSK31-SOUNDCARD", c.key, c.stored);
    SoundcardSettings settings = ReadSoundcardSettings(exchange_);
    int32_t actual = c.intField ? settings.*c.intField : settings.*c.shortField;
    EXPECT_EQ(actual, c.expected) << c.key << "=" << c.stored;
}

using S = SoundcardSettings;
INSTANTIATE_TEST_SUITE_P(
    Rules, SoundcardRangeTest,
    ::testing::Values(RangeCase{"CENTERFREQUENCY", "50", &S::centerFrequency, nullptr, 100},
                      RangeCase{"CENTERFREQUENCY", "100", &S::centerFrequency, nullptr, 100},
                      RangeCase{"CENTERFREQUENCY", "3500", &S::centerFrequency, nullptr, 3500},
                      RangeCase{"CENTERFREQUENCY", "5000", &S::centerFrequency, nullptr, 3500},
                      RangeCase{"CENTERFREQUENCY", "-7", &S::centerFrequency, nullptr, 100},
                      RangeCase{"SEARCHRANCH", "80", &S::searchRange, nullptr, 50},
                      RangeCase{"SEARCHRANCH", "-1", &S::searchRange, nullptr, 0},
                      RangeCase{"SEARCHRANCH", "0", &S::searchRange, nullptr, 0},
                      RangeCase{"AFCLIMIT", "1001", &S::afcLimit, nullptr, 1000},
                      RangeCase{"AFCLIMIT", "-5", &S::afcLimit, nullptr, 0},
                      RangeCase{"SQUELCH", "150", &S::squelchLevel, nullptr, 99},
                      RangeCase{"SQUELCH", "-1", &S::squelchLevel, nullptr, 0},
                      RangeCase{"PTTMODE", "7", &S::pttMode, nullptr, 7},
                      RangeCase{"PTTMODE", "-3", &S::pttMode, nullptr, -3},
                      RangeCase{"PORTNUMBER", "12", nullptr, &S::portNumber, 12},
                      RangeCase{"PORTNUMBER", "32767", nullptr, &S::portNumber, 32767},
                      RangeCase{"PORTNUMBER", "70000", nullptr, &S::portNumber, 1},
                      RangeCase{"PORTNUMBER", "-40000", nullptr, &S::portNumber, 1},
                      RangeCase{"DISPLAYLIGHT", "5", nullptr, &S::displayLight, 50},
                      RangeCase{"DISPLAYLIGHT", "150", nullptr, &S::displayLight, 50},
                      RangeCase{"DISPLAYLIGHT", "9", nullptr, &S::displayLight, 50},
                      RangeCase{"DISPLAYLIGHT", "10", nullptr, &S::displayLight, 10},
                      RangeCase{"DISPLAYLIGHT", "100", nullptr, &S::displayLight, 100},
                      RangeCase{"DISPLAYLIGHT", "101", nullptr, &S::displayLight, 50},
                      RangeCase{"DISPLAYLIGHT", "70000", nullptr, &S::displayLight, 50}),
    [](const ::testing::TestParamInfo<RangeCase>& param) {
        return std::string(param.param.key) + "_" + testing::NamePart(param.param.stored);
    });

struct CallCase {
    const char* stored;  // nullptr: no key at all
    const char* expected;
};

class CallSignTest : public SoundcardSettingsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallSignTest, ShortCallsAreReplaced) {
    if (GetParam().stored) Put("GENERAL", "CALL", GetParam().stored);
    EXPECT_EQ(ReadStationCallSign(exchange_), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, CallSignTest,
                         ::testing::Values(CallCase{nullptr, "MYCALL"}, CallCase{"", "N0CALL/MM"},
                                           CallCase{"AB", "N0CALL/MM"}, CallCase{"  AB  ", "N0CALL/MM"},
                                           CallCase{"K1A", "K1A"}, CallCase{"DL1ABC", "DL1ABC"}),
                         [](const ::testing::TestParamInfo<CallCase>& param) {
                             return testing::NamePart(param.param.stored);
                         });

TEST(EngineStartText, CodeFollowsWithItsBlank) {
    EXPECT_EQ(EngineStartErrorText(23), "Error Soundcard:  23");
    EXPECT_EQ(EngineStartErrorText(21), "Error Soundcard:  21");
    EXPECT_EQ(EngineStartErrorText(-4), "Error Soundcard: -4");
    EXPECT_EQ(EngineMissingText("C:\\x\\PSKCore.dll (error 126)"),
              "Error Soundcard: cannot find C:\\x\\PSKCore.dll (error 126).");
}

}  // namespace
}  // namespace tolmira::psk
