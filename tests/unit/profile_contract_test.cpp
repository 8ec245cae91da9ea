// The rules every exchange-file read and write relies on. Natively they run against the
// in-memory store; under Wine the very same cases run against the platform's profile routines,
// which keeps the in-memory store honest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/exchange_file.h"
#include "common/received_ring.h"
#include "tests/support/memory_profile_store.h"
#include "tests/support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>

#include "common/win32/wide_text.h"
#include "common/win32/win32_profile_store.h"
using StoreUnderTest = tolmira::Win32ProfileStore;
#else
using StoreUnderTest = tolmira::testing::MemoryProfileStore;
#endif

namespace tolmira {
namespace {

class ProfileContract : public ::testing::Test {
protected:
    ProfileContract() : exchange_(store_, dir_.Native()) {}

    // Writes the exchange file as the host or an editor would, raw text and all.
    void WriteFileText(const std::string& section, const std::string& key, const std::string& raw) {
#ifdef _WIN32
        std::ofstream file(exchange_.ExchangePath(), std::ios::binary);
        file << "[" << section << "]\r\n" << key << "=" << raw << "\r\n";
#else
        store_.Put(exchange_.ExchangePath(), section, key, raw);
#endif
    }

    void WriteLanguageFile(const std::string& name, const std::string& key, const std::string& text) {
#ifdef _WIN32
        std::filesystem::create_directories(dir_.Path() / "Language");
        std::ofstream file(dir_.Path() / "Language" / name, std::ios::binary);
        file << "[TEXT]\r\n" << key << "=" << text << "\r\n";
#else
        store_.Put(dir_.Native() + "\\Language\\" + name, "TEXT", key, text);
#endif
    }

    bool ExchangeFileExists() {
#ifdef _WIN32
        return std::filesystem::exists(exchange_.ExchangePath());
#else
        return store_.Has(exchange_.ExchangePath(), ini::kPskSoundcard, ini::kReady);
#endif
    }

    // Until AllowWrites the exchange file cannot be written: another program holds it locked.
    // (A read-only file would not do under Wine run as root.)
    void RefuseWrites() {
#ifdef _WIN32
        lock_ = CreateFileA(exchange_.ExchangePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lock_, INVALID_HANDLE_VALUE);
#else
        store_.RefuseWrites(true);
#endif
    }
    void AllowWrites() {
#ifdef _WIN32
        CloseHandle(lock_);
        lock_ = INVALID_HANDLE_VALUE;
#else
        store_.RefuseWrites(false);
#endif
    }
    ~ProfileContract() override { AllowWrites(); }

#ifdef _WIN32
    HANDLE lock_ = INVALID_HANDLE_VALUE;
#endif

    testing::TempDir dir_;
    StoreUnderTest store_;
    ExchangeFile exchange_;
};

TEST_F(ProfileContract, OnlyTheFirstFailedWriteCallsTheHandlerAndNothingIsWritten) {
    int calls = 0;
    exchange_.OnFirstWriteFailure([&] { ++calls; });
    exchange_.WriteIni(ini::kPskSoundcard, ini::kReady, "1");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(exchange_.WriteFailed());

    RefuseWrites();
    for (const char* value : {"0", "7", "5"}) exchange_.WriteIni(ini::kPskSoundcard, ini::kReady, value);
    AllowWrites();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(exchange_.WriteFailed());
    EXPECT_EQ(exchange_.ReadIniString(ini::kPskSoundcard, ini::kReady, ""), "1");
    // Later writes that succeed do not make the run's failure undone, nor call the handler again.
    exchange_.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
    EXPECT_EQ(exchange_.ReadIniString(ini::kPskSoundcard, ini::kReady, ""), "0");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(exchange_.WriteFailed());
}

#ifdef _WIN32
// A user name outside the system's code page, and a folder deeper than the platform's old 260
// characters: the files are found all the same, and the values in them stay byte for byte.
TEST_F(ProfileContract, FolderOutsideTheCodePageAndBeyond260CharactersWorks) {
    struct Case {
        const char* name;
        std::wstring subfolder;
    };
    const Case cases[] = {
        {"cyrillic and japanese", L"\x041F\x043E\x043B\x044C\x0437\x043E\x0432\x0430\x0442\x0435\x043B\x044C\\\x30C4\x30FC\x30EB"},
        {"deeper than 260", std::wstring(120, L'a') + L"\\" + std::wstring(120, L'b') + L"\\" + std::wstring(40, L'c')},
    };
    // A text with a byte above 127 that the code page holds, as a host may write one.
    const std::string value = GetACP() == 1252 ? "Jos\xE9" : "Jose";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = dir_.Path() / c.subfolder;
        std::filesystem::create_directories(folder / L"Language");
        const std::string moduleDir = Utf8FromWide(folder.wstring());
        ASSERT_GT(WidePath(moduleDir).size(), 0u);
        Win32ProfileStore store;
        ExchangeFile exchange(store, moduleDir);
        exchange.WriteIni(ini::kGeneral, ini::kCall, value);
        EXPECT_FALSE(exchange.WriteFailed());
        EXPECT_EQ(exchange.ReadIniString(ini::kGeneral, ini::kCall, ""), value);
        EXPECT_EQ(exchange.ReadIniInt(ini::kGeneral, "MISSING", 7), 7);
        std::ifstream file(folder / L"TOLMIRA.INI", std::ios::binary);
        const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(raw.find("CALL=" + value), std::string::npos) << raw;

        std::ofstream(folder / L"Language" / L"english.lan", std::ios::binary) << "[TEXT]\r\n303=Wasserfall\r\n";
        EXPECT_EQ(exchange.ReadLanguageText("TEXT", "303", "Waterfall"), "Wasserfall");
    }
}
#endif

#ifdef _WIN32
// The platform keeps a file it has read in memory and, once the file is a few seconds old, takes
// that copy for as long as the file's time stamp is unchanged. The host's rewrite below keeps the
// stamp, as one within the same tick of the file system's clock as the module's last read does:
// the host's value is still what the module reads, and the module's next write keeps it.
TEST_F(ProfileContract, AValueTheHostWritesUnderAnUnchangedTimeStampIsSeenAndKept) {
    auto stamp = [&](FILETIME* read, const FILETIME* set) {
        HANDLE file = CreateFileA(exchange_.ExchangePath().c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        if (read) {
            EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, read));
        }
        if (set) {
            EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, set));
        }
        CloseHandle(file);
    };
    exchange_.WriteIni(ini::kRttyData, ini::kSoundcard, "1");
    FILETIME old{};
    stamp(&old, nullptr);
    ULARGE_INTEGER hourEarlier{{old.dwLowDateTime, old.dwHighDateTime}};
    hourEarlier.QuadPart -= 36'000'000'000ULL;  // 100 ns units
    old = {hourEarlier.LowPart, hourEarlier.HighPart};
    stamp(nullptr, &old);
    EXPECT_EQ(exchange_.ReadIniString(ini::kRttyData, ini::kSoundcard, ""), "1");

    WriteFileText(ini::kRttyData, ini::kSoundcard, "0");
    stamp(nullptr, &old);
    EXPECT_EQ(exchange_.ReadIniString(ini::kRttyData, ini::kSoundcard, ""), "0");
    exchange_.WriteIni(ini::kRttyData, "TXM_LEVEL", "40");
    std::ifstream file(exchange_.ExchangePath(), std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(raw.find("SOUNDCARD=0"), std::string::npos) << raw;
    EXPECT_NE(raw.find("TXM_LEVEL=40"), std::string::npos) << raw;
}
#endif

TEST_F(ProfileContract, MissingFileGivesDefaultsAndFirstWriteCreatesIt) {
    EXPECT_EQ(exchange_.ReadIniInt(ini::kPskSoundcard, "CENTERFREQUENCY", 1500), 1500);
    EXPECT_EQ(exchange_.ReadIniInt(ini::kPskSoundcard, "CARD", -1), -1);
    EXPECT_EQ(exchange_.ReadIniString(ini::kGeneral, ini::kCall, "MYCALL"), "MYCALL");
    EXPECT_FALSE(ExchangeFileExists());
    exchange_.WriteIni(ini::kPskSoundcard, ini::kReady, "0");
    EXPECT_TRUE(ExchangeFileExists());
    EXPECT_EQ(exchange_.ReadIniString(ini::kPskSoundcard, ini::kReady, "x"), "0");
}

TEST_F(ProfileContract, IntegerReadsTakeTheLeadingDecimalNumber) {
    struct Case { const char* raw; int32_t fallback; int32_t expected; };
    const Case cases[] = {
        {"-1", 7, -1},   {"1500", 7, 1500}, {"12abc", 7, 12}, {"abc", 7, 0},
        {"", 7, 7},      {"  42  ", 7, 42}, {"\"80\"", 7, 80}, {"0", 7, 0},
    };
    for (const Case& c : cases) {
        WriteFileText(ini::kPskSoundcard, "CARD", c.raw);
        EXPECT_EQ(exchange_.ReadIniInt(ini::kPskSoundcard, "CARD", c.fallback), c.expected)
            << "raw value '" << c.raw << "'";
    }
}

TEST_F(ProfileContract, TextReadsStripBlanksAndQuotesAndStopAt254) {
    std::string longValue(300, 'x');
    for (int i = 0; i < 300; ++i) longValue[i] = static_cast<char>('a' + i % 26);
    struct Case { std::string raw; std::string expected; };
    const Case cases[] = {
        {"DL1ABC", "DL1ABC"},
        {"   DL1ABC   ", "DL1ABC"},
        {"\"DL1ABC\"", "DL1ABC"},
        {"", ""},
        {longValue, longValue.substr(0, 254)},
    };
    for (const Case& c : cases) {
        WriteFileText(ini::kGeneral, ini::kCall, c.raw);
        EXPECT_EQ(exchange_.ReadIniString(ini::kGeneral, ini::kCall, "MYCALL"), c.expected)
            << "raw value '" << c.raw << "'";
    }
}

TEST_F(ProfileContract, NamesMatchWithoutRegardToCase) {
    WriteFileText("psk31-soundcard", "centerfrequency", "900");
    EXPECT_EQ(exchange_.ReadIniInt(ini::kPskSoundcard, "CENTERFREQUENCY", 1500), 900);
}

TEST_F(ProfileContract, WrittenValuesReadBackAndReplaceEarlierOnes) {
    exchange_.WriteIni(ini::kRttyData, "TXM_WIDTH", "45");
    exchange_.WriteIni(ini::kRttyData, "TXM_WIDTH", "-1");
    EXPECT_EQ(exchange_.ReadIniInt(ini::kRttyData, "TXM_WIDTH", 99), -1);
    EXPECT_EQ(exchange_.ReadIniString(ini::kRttyData, "TXM_WIDTH", ""), "-1");
}

TEST_F(ProfileContract, LanguageTextComesFromTheNamedFileOrTheDefault) {
    EXPECT_EQ(exchange_.ReadLanguageText("TEXT", "303", "Waterfall"), "Waterfall");

    WriteLanguageFile("english.lan", "303", "Waterfall");
    WriteLanguageFile("deutsch.lan", "303", "Wasserfall");
    EXPECT_EQ(exchange_.ReadLanguageText("TEXT", "303", "?"), "Waterfall");

    exchange_.WriteIni(ini::kGeneral, ini::kLanguage, "deutsch.lan");
    EXPECT_EQ(exchange_.ReadLanguageText("TEXT", "303", "?"), "Wasserfall");

    exchange_.WriteIni(ini::kGeneral, ini::kLanguage, "missing.lan");
    EXPECT_EQ(exchange_.ReadLanguageText("TEXT", "303", "Waterfall"), "Waterfall");

    // An empty name points at the folder itself: nothing is found there.
    exchange_.WriteIni(ini::kGeneral, ini::kLanguage, "");
    EXPECT_EQ(exchange_.ReadLanguageText("TEXT", "303", "Waterfall"), "Waterfall");
}

TEST_F(ProfileContract, RingSurvivesAFullTurnInTheFile) {
    ReceivedRing ring(exchange_, CharFilter::Faralon);
    exchange_.WriteIni(ini::kPskData, ini::kPos, "37");  // an earlier run's position has no effect
    for (int i = 0; i < 52; ++i) ring.StoreReceivedChar('A' + i % 26);
    EXPECT_EQ(exchange_.ReadIniString(ini::kPskData, ini::kPos, ""), "2");
    EXPECT_EQ(exchange_.ReadIniInt(ini::kPskData, "1", -1), 'A' + 50 % 26);
    EXPECT_EQ(exchange_.ReadIniInt(ini::kPskData, "2", -1), 'A' + 51 % 26);
    EXPECT_EQ(exchange_.ReadIniInt(ini::kPskData, "3", -1), 0);
    EXPECT_EQ(exchange_.ReadIniInt(ini::kPskData, "50", -1), 'A' + 49 % 26);
}

}  // namespace
}  // namespace tolmira
