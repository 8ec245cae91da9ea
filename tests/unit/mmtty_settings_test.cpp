/*
 * Checks how the program's settings file is read. ReadProgramSettings gives the defaults when the
 * file is missing, and takes each key only when it parses and lies in range, otherwise keeping
 * that key's default. SettingsFileProblem names a path that exists but is not a readable file.
 * ModemSettings derives the space tone from mark, shift and reverse.
 */
#include "engines/mmtty/program_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/memory_profile_store.h"
#include "tests/support/temp_dir.h"

namespace tolmira::mmtty {
namespace {

using testing::MemoryProfileStore;

// Used only as a key into the memory store, never opened on disk.
constexpr char kPath[] = "C:\\radio\\mmtty-open.ini";

TEST(MmttySettings, MissingFileGivesTheDefaults) {
    MemoryProfileStore store;
    EXPECT_EQ(ReadProgramSettings(store, kPath), ProgramSettings{});
}

// One path is checked in three states in turn: absent, a folder, then a file with a valid MARK
// line. Only the folder yields a message.
TEST(MmttySettings, ASettingsFileThatCannotBeReadIsNamed) {
    tolmira::testing::TempDir dir;
    const std::string path = (dir.Path() / kSettingsFile).string();
    EXPECT_EQ(SettingsFileProblem(path), "") << "no file: the defaults are what the user asked for";
    std::filesystem::create_directory(path);
    EXPECT_EQ(SettingsFileProblem(path), "mmtty-open.ini is a folder: running on the default settings");
    // The empty folder must be removed before ofstream can create a file under the same name.
    std::filesystem::remove(path);
    std::ofstream(path) << "[RTTY]\nMARK=1275\n";
    EXPECT_EQ(SettingsFileProblem(path), "");
}

// Each case fills a fresh store with one key, so every other field keeps its default.
TEST(MmttySettings, EachKeyIsReadWithinItsRange) {
    struct Case {
        const char* section;
        const char* key;
        const char* raw;
        bool (*holds)(const ProgramSettings&);
    };
    // The defaults visible here are mark 2125, shift 170, baud 4545 centibaud, squelch 50 and PTT
    // port 0. MARK 12x is refused for its trailing letter. SHIFT 5 and BAUD -5 are refused, while
    // SHIFT 1000 is kept. STOPBITS 3 gives 1.5, SOUNDOUT -2 gives -1, TIMEOUT 5 gives 600, storm
    // gives Moderate and CTS gives Both.
    const Case cases[] = {
        {"RTTY", "MARK", "1275", [](const ProgramSettings& s) { return s.markHz == 1275; }},
        {"RTTY", "MARK", "99999", [](const ProgramSettings& s) { return s.markHz == 2125; }},
        {"RTTY", "MARK", "12x", [](const ProgramSettings& s) { return s.markHz == 2125; }},
        {"RTTY", "SHIFT", "850", [](const ProgramSettings& s) { return s.shiftHz == 850; }},
        {"RTTY", "SHIFT", "5", [](const ProgramSettings& s) { return s.shiftHz == 170; }},
        {"RTTY", "SHIFT", "1000", [](const ProgramSettings& s) { return s.shiftHz == 1000; }},
        // A mark that would push space beyond the band keeps the default tones.
        {"RTTY", "MARK", "3400", [](const ProgramSettings& s) { return s.markHz == 2125 && s.shiftHz == 170; }},
        {"RTTY", "BAUD", "7500", [](const ProgramSettings& s) { return s.centiBaud == 7500; }},
        {"RTTY", "BAUD", "-5", [](const ProgramSettings& s) { return s.centiBaud == 4545; }},
        {"RTTY", "STOPBITS", "2", [](const ProgramSettings& s) { return s.stopBits == 2.0; }},
        {"RTTY", "STOPBITS", "1", [](const ProgramSettings& s) { return s.stopBits == 1.0; }},
        {"RTTY", "STOPBITS", "3", [](const ProgramSettings& s) { return s.stopBits == 1.5; }},
        {"RTTY", "REVERSE", "1", [](const ProgramSettings& s) { return s.reverse; }},
        {"RTTY", "REVERSE", "2", [](const ProgramSettings& s) { return !s.reverse; }},
        {"RTTY", "AFC", "0", [](const ProgramSettings& s) { return !s.afc; }},
        {"RTTY", "SQUELCH", "99", [](const ProgramSettings& s) { return s.squelch == 99; }},
        {"RTTY", "SQUELCH", "100", [](const ProgramSettings& s) { return s.squelch == 50; }},
        {"RTTY", "UNSHIFTONSPACE", "0", [](const ProgramSettings& s) { return !s.unshiftOnSpace; }},
        {"AUDIO", "SOUNDIN", "2", [](const ProgramSettings& s) { return s.soundIn == 2; }},
        {"AUDIO", "SOUNDOUT", "-2", [](const ProgramSettings& s) { return s.soundOut == -1; }},
        {"AUDIO", "WAVFILE", "rx.wav", [](const ProgramSettings& s) { return s.wavFile == "rx.wav"; }},
        {"AUDIO", "BANDSNR", "-6", [](const ProgramSettings& s) { return s.bandSnrDb == -6; }},
        {"AUDIO", "BANDFADING", "flutter", [](const ProgramSettings& s) { return s.bandFading == BandFading::Flutter; }},
        {"AUDIO", "BANDFADING", "storm", [](const ProgramSettings& s) { return s.bandFading == BandFading::Moderate; }},
        {"PTT", "PORT", "3", [](const ProgramSettings& s) { return s.pttPort == 3; }},
        {"PTT", "PORT", "256", [](const ProgramSettings& s) { return s.pttPort == 0; }},
        {"PTT", "LINES", "dtr", [](const ProgramSettings& s) { return s.pttLines == PttLines::Dtr; }},
        {"PTT", "LINES", "CTS", [](const ProgramSettings& s) { return s.pttLines == PttLines::Both; }},
        {"PTT", "TIMEOUT", "5", [](const ProgramSettings& s) { return s.txTimeoutS == 600; }},
        {"PTT", "TIMEOUT", "120", [](const ProgramSettings& s) { return s.txTimeoutS == 120; }},
    };
    for (const Case& c : cases) {
        MemoryProfileStore store;
        store.Put(kPath, c.section, c.key, c.raw);
        // holds returns only a bool, so the section, key and raw value are printed to name the
        // failing case.
        EXPECT_TRUE(c.holds(ReadProgramSettings(store, kPath))) << c.section << " " << c.key << "=" << c.raw;
    }
}

// Space is mark plus shift, or mark minus shift when reversed: 2125+170 = 2295, 2125-170 = 1955,
// 1275+850 = 2125, 915-200 = 715.
TEST(MmttySettings, ModemTonesFollowShiftAndReverse) {
    struct Case {
        int markHz, shiftHz;
        bool reverse;
        double spaceHz;
    };
    const Case cases[] = {{2125, 170, false, 2295}, {2125, 170, true, 1955}, {1275, 850, false, 2125}, {915, 200, true, 715}};
    for (const Case& c : cases) {
        ProgramSettings settings;
        settings.markHz = c.markHz;
        settings.shiftHz = c.shiftHz;
        settings.reverse = c.reverse;
        rtty::Settings modem = ModemSettings(settings);
        EXPECT_EQ(modem.markHz, c.markHz);
        EXPECT_EQ(modem.spaceHz, c.spaceHz);
    }
}

}  // namespace
}  // namespace tolmira::mmtty
