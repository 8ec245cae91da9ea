// Both modules under hostile input, one case per row: junk in the exchange file, extreme message
// parameters from the host, the engine and the RTTY program, and missing or misbehaving engines
// and programs. Every row ends the same way: the module either keeps running and answering, or
// says clearly what the user must do; then the host's close ends it in order, leaving nothing
// running.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "common/mmtty_protocol.h"
#include "common/pskcore_protocol.h"
#include "psk_module/faralon_ids.h"
#include "standins/mmtty/standin_mmtty.h"
#include "tests/system/support/mirevan_stage.h"
#include "tests/system/support/staged_module.h"
#include "tests/system/support/standin_engine.h"
#include "tools/host/module_process.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kWaitMs = 10000;
constexpr int32_t kLowest = INT32_MIN;
constexpr int32_t kHighest = INT32_MAX;
constexpr WPARAM kTopBit = 0x80000000u;

enum class Module { Faralon, Mirevan };

enum class Outcome {
    Runs,             // keeps running and answering
    ReportsThenRuns,  // a box with the given words; after OK it keeps running
    ReportsThenEnds,  // a box with the given words; after OK it ends with a non-zero code
};

// One module staged in a fresh folder, with what a row needs to prepare, provoke and inspect it.
class Bench {
public:
    explicit Bench(Module module) : module_(module) {
        if (module == Module::Faralon) {
            faralon_ = std::make_unique<StagedModule>();
            faralon_->Add(TOLMIRA_FARALON_EXE);
            faralon_->Add(TOLMIRA_PSKCORE_DLL);
            faralon_->AddLanguageFiles();
            engine_ = std::make_unique<StandinEngine>(*faralon_);
        } else {
            mirevan_ = std::make_unique<MirevanStage>();
        }
    }

    Module Which() const { return module_; }
    StagedModule& Stage() { return faralon_ ? *faralon_ : mirevan_->Stage(); }
    StandinEngine& Engine() { return *engine_; }
    MirevanStage& Mirevan() { return *mirevan_; }
    host::ModuleProcess& Process() { return Stage().Process(); }

    void Start() {
        Stage().Start(module_ == Module::Faralon ? "Faralon.exe" : "Mirevan.exe");
    }
    HWND CommandWindow() { return Process().FindWindowNow(host::kCommandWindowTitle); }
    HWND Panel() { return Process().FindWindowNow(psk::kPanelTitle); }
    // Waits until start-up is over: the command window answers a sent message.
    bool Answers() {
        HWND command = host::WaitUntil([&] { return CommandWindow() != nullptr; }, kWaitMs) ? CommandWindow() : nullptr;
        DWORD_PTR ignored = 0;
        return command && SendMessageTimeoutA(command, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    void PostHost(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        HWND command = CommandWindow();
        ASSERT_TRUE(command) << "no DummyForm";
        ASSERT_TRUE(PostMessageA(command, message, wParam, lParam));
    }
    // The host's close, as each module knows it.
    void Close() {
        if (module_ == Module::Faralon) {
            PostHost(host::kWindowCommand, host::kWindowEnd);
        } else {
            PostHost(WM_USER, host::kCloseParam);
        }
    }
    // A read can catch the file while the module rewrites it: a flag expected to be set is waited for.
    bool FlagBecomes(const std::string& value) { return host::WaitUntil([&] { return Flag() == value; }, kWaitMs); }
    std::string Flag() {
        return module_ == Module::Faralon ? Stage().Exchange().ReadIniString(ini::kPskSoundcard, ini::kReady, "0")
                                          : Stage().Exchange().ReadIniString(ini::kRttyData, ini::kSoundcard, "0");
    }
    void WriteExchange(const std::string& text) { Stage().WriteText(kExchangeFileName, text); }

private:
    Module module_;
    std::unique_ptr<StagedModule> faralon_;
    std::unique_ptr<StandinEngine> engine_;
    std::unique_ptr<MirevanStage> mirevan_;
};

using Step = std::function<void(Bench&)>;

struct BadInput {
    const char* name;
    Module module;
    Step prepare;              // before the start
    Step provoke;              // once it runs (nothing for rows about the start itself)
    Outcome outcome = Outcome::Runs;
    const char* words = "";    // what a report must say
    Step inspect = nullptr;    // what else must hold while it runs
};

std::ostream& operator<<(std::ostream& out, const BadInput& row) { return out << row.name; }

// The numbers of the first call to a routine, from the stand-in engine's log.
std::vector<long long> FirstCallNumbers(Bench& bench, const std::string& routine) {
    std::vector<std::string> calls = bench.Engine().CallsTo(routine);
    std::vector<long long> numbers;
    if (calls.empty()) return numbers;
    std::istringstream words(calls.front().substr(routine.size()));
    for (long long n = 0; words >> n;) numbers.push_back(n);
    return numbers;
}

void ExpectInRange(Bench& bench, const std::string& routine, size_t index, long long low, long long high) {
    std::vector<long long> numbers = FirstCallNumbers(bench, routine);
    ASSERT_GT(numbers.size(), index) << routine << " not called";
    EXPECT_GE(numbers[index], low) << routine;
    EXPECT_LE(numbers[index], high) << routine;
}

// Whatever the file held, the engine was started with settings it accepts.
void EngineGotSoundSettings(Bench& bench) {
    ASSERT_TRUE(host::WaitUntil([&] { return !bench.Engine().CallsTo("fnSetComPort").empty(); }, kWaitMs));
    ExpectInRange(bench, "fnSetRXFrequency", 0, 100, 3500);
    ExpectInRange(bench, "fnSetRXFrequency", 1, 0, 50);
    ExpectInRange(bench, "fnSetAFCLimit", 0, 0, 1000);
    ExpectInRange(bench, "fnSetSquelchThreshold", 0, 0, 99);
    ExpectInRange(bench, "fnSetTXFrequency", 0, 100, 3500);
    EXPECT_TRUE(bench.FlagBecomes("1"));
}

void PanelKeepsAUsableSize(Bench& bench) {
    RECT r{};
    ASSERT_TRUE(GetWindowRect(bench.Panel(), &r));
    EXPECT_GE(r.right - r.left, 10);
    EXPECT_LE(r.right - r.left, 3000);
    EXPECT_GE(r.bottom - r.top, 10);
    EXPECT_LE(r.bottom - r.top, 3000);
}

void NothingEnteredTheRing(Bench& bench) {
    EXPECT_EQ(bench.Stage().Exchange().ReadIniString(ini::kPskData, ini::kPos, "(none)"), "(none)");
}

// Every settings key of the panel and the station's call, all holding the same junk.
Step ExchangeFileHolding(const std::string& junk) {
    return [junk](Bench& bench) {
        std::string text = "[GENERAL]\r\nCALL=" + junk + "\r\nLANGUAGE=" + junk + "\r\n[PSK31-SOUNDCARD]\r\n";
        for (const char* key : {"CENTERFREQUENCY", "SEARCHRANCH", "AFCLIMIT", "SQUELCH", "PTTMODE", "PORTNUMBER",
                                "DISPLAYLIGHT", "CARD", "STATUSBAR", "TOP", "LEFT", "WIDTH", "HEIGHT"}) {
            text += std::string(key) + "=" + junk + "\r\n";
        }
        bench.WriteExchange(text);
    };
}

std::string Binary() {
    std::string bytes;
    for (int c = 1; c < 256; ++c) {
        if (c != '\r' && c != '\n' && c != '[' && c != ']' && c != '=') bytes += static_cast<char>(c);
    }
    return bytes;
}

void Nothing(Bench&) {}

void Frames(Bench& bench, int count) {
    for (int i = 0; i < count; ++i) bench.Engine().Notify(pskcore::kReceiveFrequency, 1500, 50);
}

void ToggleWaterfall(Bench& bench) {
    PostMessageA(host::Control(bench.Panel(), psk::id::kWaterfall), BM_CLICK, 0, 0);
}

void TellMmtty(Bench& bench, uint32_t code, int32_t value) {
    bench.Mirevan().TellStandIn(standin::kControlNotify, code, value);
}

const BadInput kRows[] = {
    // The exchange file as a host or a hand may leave it.
    {"FaralonHugeNumbers", Module::Faralon, ExchangeFileHolding("99999999999999999999"), Nothing, Outcome::Runs, "",
     EngineGotSoundSettings},
    {"FaralonNegativeNumbers", Module::Faralon, ExchangeFileHolding("-2147483648"), Nothing, Outcome::Runs, "",
     EngineGotSoundSettings},
    {"FaralonWords", Module::Faralon, ExchangeFileHolding("abc"), Nothing, Outcome::Runs, "", EngineGotSoundSettings},
    {"Faralon300Characters", Module::Faralon, ExchangeFileHolding(std::string(300, '7')), Nothing, Outcome::Runs, "",
     EngineGotSoundSettings},
    {"FaralonBinary", Module::Faralon, ExchangeFileHolding(Binary()), Nothing, Outcome::Runs, "",
     EngineGotSoundSettings},
    {"FaralonDuplicatedKeysAndSections", Module::Faralon,
     [](Bench& b) {
         b.WriteExchange("[PSK31-SOUNDCARD]\r\nCENTERFREQUENCY=99999\r\nCENTERFREQUENCY=1200\r\nWIDTH=0\r\n"
                         "[PSK31-SOUNDCARD]\r\nCENTERFREQUENCY=-5\r\nSQUELCH=500\r\nWIDTH=-1\r\n[GENERAL]\r\n[GENERAL]\r\n");
     },
     Nothing, Outcome::Runs, "",
     [](Bench& b) {
         EngineGotSoundSettings(b);
         PanelKeepsAUsableSize(b);
     }},
    {"FaralonLanguageFileThatIsAFolder", Module::Faralon,
     [](Bench& b) {
         std::filesystem::create_directories(b.Stage().PathOf("Language\\folder.lan"));
         b.Stage().Exchange().WriteIni(ini::kGeneral, ini::kLanguage, "folder.lan");
     },
     Nothing, Outcome::Runs, "", EngineGotSoundSettings},
    {"FaralonPanelGeometryOutOfRange", Module::Faralon, ExchangeFileHolding("-2147483648"),
     [](Bench& b) { b.PostHost(host::kWindowCommand, host::kWindowTopmost); }, Outcome::Runs, "",
     [](Bench& b) {
         ASSERT_TRUE(host::WaitUntil([&] { return host::Inspect(b.Panel()).topmost; }, kWaitMs));
         PanelKeepsAUsableSize(b);
     }},
    // Extreme parameters on every message a module takes.
    {"FaralonHostCommandsWithExtremeParameters", Module::Faralon, Nothing,
     [](Bench& b) {
         for (UINT command = host::kStartTx; command <= host::kTxTracksRx; ++command) {
             if (command == host::kStopSoundcard || command == host::kStartSoundcard) continue;
             for (WPARAM w : {kTopBit, static_cast<WPARAM>(-1), static_cast<WPARAM>(-1500)}) {
                 b.PostHost(command, w, static_cast<LPARAM>(kTopBit));
             }
         }
         b.PostHost(host::kWindowCommand, kTopBit, -1);
         b.PostHost(host::kWindowCommand, static_cast<WPARAM>(-1), kLowest);
     },
     Outcome::Runs, "", [](Bench& b) { EXPECT_TRUE(b.FlagBecomes("1")); }},
    {"FaralonEngineNotificationsWithExtremeParameters", Module::Faralon, Nothing,
     [](Bench& b) {
         for (int32_t v : {kLowest, -1500, -1, 256, kHighest}) {
             b.Engine().Notify(pskcore::kReceiveFrequency, static_cast<WPARAM>(v), v);
             b.Engine().Notify(pskcore::kReceivedChar, static_cast<WPARAM>(v), v);
             b.Engine().Notify(pskcore::kStatus, static_cast<WPARAM>(v), v);
         }
     },
     Outcome::Runs, "", NothingEnteredTheRing},
    {"FaralonSpectraOutOfRangeInBothDisplays", Module::Faralon,
     [](Bench& b) { b.Engine().SetFftPattern("-2147483648,2147483647,0,-1,100000"); },
     [](Bench& b) {
         Frames(b, 20);
         ToggleWaterfall(b);
         Frames(b, 20);
     },
     Outcome::Runs},
    // Engines that are missing, incomplete or odd.
    {"FaralonEngineLibraryMissing", Module::Faralon,
     [](Bench& b) { std::filesystem::remove(b.Stage().PathOf(pskcore::kLibraryName)); }, Nothing,
     Outcome::ReportsThenRuns, "Error Soundcard: cannot find "},
    {"FaralonEngineWithoutItsStartRoutine", Module::Faralon,
     [](Bench& b) { b.Stage().Add(TOLMIRA_PSKCORE_NO_START_DLL, pskcore::kLibraryName); }, Nothing,
     Outcome::ReportsThenRuns, "cannot find routine fnStartSoundCard"},
    {"FaralonEngineWithoutItsSpectrumRoutine", Module::Faralon,
     [](Bench& b) { b.Stage().Add(TOLMIRA_PSKCORE_NO_FFT_DLL, pskcore::kLibraryName); },
     [](Bench& b) {
         Frames(b, 5);
         ToggleWaterfall(b);
         Frames(b, 5);
     },
     Outcome::Runs},
    {"FaralonEngineRefusingWithTheLowestCode", Module::Faralon, [](Bench& b) { b.Engine().SetStartResult(kLowest); },
     Nothing, Outcome::ReportsThenRuns, "Error Soundcard: -2147483648"},
    {"FaralonEngineWithAnOddVersion", Module::Faralon, [](Bench& b) { b.Engine().SetVersion(kLowest); },
     [](Bench& b) { b.PostHost(host::kOpenSetup, 0); }, Outcome::Runs, "",
     [](Bench& b) {
         HWND dialog = b.Process().WaitForWindow(psk::kSetupTitle, kWaitMs);
         ASSERT_TRUE(dialog);
         EXPECT_TRUE(host::WaitUntil(
             [&] { return host::ControlText(dialog, psk::setup_id::kDLLVersion) == "PSKCore.dll Version: -21474836.48"; },
             kWaitMs))
             << host::ControlText(dialog, psk::setup_id::kDLLVersion);
     }},
    // Mirevan: its start option, mmtty's notifications and the host's relayed commands.
    {"MirevanStartOptionOf300Characters", Module::Mirevan,
     [](Bench& b) { b.Stage().Exchange().WriteIni(ini::kRttyData, ini::kStartOption, std::string(300, 'x')); }, Nothing,
     Outcome::Runs},
    {"MirevanBinaryStartOption", Module::Mirevan,
     [](Bench& b) { b.WriteExchange("[RTTY-DATA]\r\nSTARTOPTION=" + Binary() + "\r\nSTARTOPTION=-t\r\n"); }, Nothing,
     Outcome::Runs},
    {"MirevanNotificationsWithExtremeParameters", Module::Mirevan, Nothing,
     [](Bench& b) {
         for (int32_t v : {kLowest, -1, 0, 8, 27, kHighest}) {
             for (uint32_t code : {mmtty::kNoteChar, mmtty::kNoteLevel, mmtty::kNoteAnnounce, 0x80000000u, 0xFFFFFFFFu}) {
                 if (code == mmtty::kNoteAnnounce && v != 0) continue;  // a real window number only
                 TellMmtty(b, code, v);
             }
         }
     },
     Outcome::Runs, "",
     [](Bench& b) {
         // Of these the ring admits every code but 0, 8 and 27, in the order they came. Each is
         // waited for, not read once: a read can catch the file while Mirevan rewrites it.
         for (auto [key, value] : {std::pair{"POS", "3"}, std::pair{"1", "-2147483648"}, std::pair{"2", "-1"},
                                   std::pair{"3", "2147483647"}}) {
             EXPECT_TRUE(host::WaitUntil(
                 [&] { return b.Stage().Exchange().ReadIniString(ini::kPskData, key, "") == value; }, kWaitMs))
                 << key << " is not " << value;
         }
     }},
    {"MirevanRelayedCommandsWithExtremeParameters", Module::Mirevan, Nothing,
     [](Bench& b) {
         // Relayed only once mmtty has announced itself.
         ASSERT_TRUE(b.FlagBecomes("1"));
         b.PostHost(host::kRelayToMmtty, kTopBit, kLowest);
         b.PostHost(host::kRelayToMmtty, static_cast<WPARAM>(-1), kHighest);
     },
     Outcome::Runs, "",
     [](Bench& b) {
         const std::vector<MmttyPost> relayed = {{1, 0x80000000u, kLowest}, {1, 0xFFFFFFFFu, kHighest}};
         auto lastTwo = [&] {
             std::vector<MmttyPost> posts = b.Mirevan().MmttyPosts();
             return posts.size() < 2 ? posts : std::vector<MmttyPost>(posts.end() - 2, posts.end());
         };
         EXPECT_TRUE(host::WaitUntil([&] { return lastTwo() == relayed; }, kWaitMs))
             << ::testing::PrintToString(b.Mirevan().MmttyPosts());
     }},
    // RTTY programs that are missing, end at once or hang.
    {"MirevanWithoutTheRttyProgram", Module::Mirevan,
     [](Bench& b) { std::filesystem::remove(b.Stage().PathOf("mmtty.exe")); }, Nothing, Outcome::ReportsThenEnds,
     "Put mmtty.exe into the folder of Mirevan.exe"},
    {"MirevanWithAnRttyProgramThatEndsAtOnce", Module::Mirevan,
     [](Bench& b) {
         std::filesystem::remove(b.Stage().PathOf("mmtty.exe"));
         b.Stage().Add(TOLMIRA_HOST_EXE, "mmtty.exe");
     },
     Nothing, Outcome::Runs, "", [](Bench& b) { EXPECT_EQ(b.Flag(), "0"); }},
    {"MirevanWithAnRttyProgramThatNeverMakesItsWindow", Module::Mirevan,
     [](Bench& b) { b.Mirevan().DelayStandInWindow(600000); }, Nothing, Outcome::Runs, "",
     [](Bench& b) { EXPECT_EQ(b.Flag(), "0"); }},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, RunsOrSaysWhatToDoAndEndsInOrder) {
    const BadInput& row = GetParam();
    Bench bench(row.module);
    row.prepare(bench);
    bench.Start();

    if (row.outcome != Outcome::Runs) {
        const char* title = row.module == Module::Faralon ? psk::kMessageBoxTitle : "Mirevan for Tolmira V1.0";
        HWND box = host::WaitForMessageBox(bench.Process(), title, kWaitMs);
        ASSERT_TRUE(box) << "no report";
        std::string text = host::MessageBoxText(box);
        EXPECT_NE(text.find(row.words), std::string::npos) << text;
        host::PressOk(box);
        if (row.outcome == Outcome::ReportsThenEnds) {
            ASSERT_TRUE(bench.Process().WaitForExit(kWaitMs)) << "hangs after its report";
            EXPECT_NE(bench.Process().ExitCode(), 0u);
            return;
        }
    }
    ASSERT_TRUE(bench.Answers()) << "does not answer after its start";
    if (row.module == Module::Faralon && row.outcome == Outcome::Runs) {
        ASSERT_TRUE(host::WaitUntil([&] { return bench.Panel() != nullptr; }, kWaitMs));
    }
    row.provoke(bench);
    ASSERT_TRUE(bench.Answers()) << "does not answer after the bad input";
    EXPECT_TRUE(bench.Process().Running());
    if (row.inspect) row.inspect(bench);

    bench.Close();
    ASSERT_TRUE(bench.Process().WaitForExit(kWaitMs)) << "the host's close does not end it";
    EXPECT_EQ(bench.Process().ExitCode(), 0u);
    EXPECT_EQ(bench.Flag(), "0");
    EXPECT_TRUE(host::WaitUntil([&] { return bench.Stage().RunningPrograms().empty(); }, kWaitMs))
        << "left a program running";
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<BadInput>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tolmira::testing
