/*
 * Checks how ReadEngineOptions turns the entries of one settings file into engine options: each
 * test puts a single raw value into a fresh in-memory profile store under that file and reads the
 * options back for the folder. The cases cover an absent file, source names, file paths, the speed
 * range and the loop flag, and show how odd, empty or malformed values come out.
 */
#include "engines/pskcore/engine_options.h"

#include <gtest/gtest.h>

#include "tests/support/memory_profile_store.h"

namespace tolmira::pskcore {
namespace {

// Entries are put under kFile while only kFolder reaches ReadEngineOptions, so every test relies
// on the reader looking for PSKCore.ini inside the folder it is given; renaming either one
// silently turns every case into the no-file case.
constexpr char kFolder[] = "C:\\radio";
constexpr char kFile[] = "C:\\radio\\PSKCore.ini";

TEST(PskcoreEngineOptions, NoSettingsFileMeansTheSoundCard) {
    testing::MemoryProfileStore store;
    const EngineOptions options = ReadEngineOptions(store, kFolder);
    EXPECT_EQ(options.source, AudioSource::Card);
    EXPECT_EQ(options.inputPath, "");
    EXPECT_EQ(options.outputPath, "");
    EXPECT_EQ(options.speed, 1);
    EXPECT_FALSE(options.loop);
}

TEST(PskcoreEngineOptions, SourceNamesInAnyLetterCase) {
    struct Case {
        const char* raw;
        AudioSource source;
    };
    // By these cases the name is trimmed of spaces and double quotes and compared without letter
    // case. An empty value counts as the sound card, and any other word, even one that only starts
    // like a known name as "files" does, gives Unknown.
    const Case cases[] = {
        {"card", AudioSource::Card}, {"FILE", AudioSource::File}, {" band ", AudioSource::Band},
        {"\"File\"", AudioSource::File}, {"", AudioSource::Card}, {"mic", AudioSource::Unknown},
        {"files", AudioSource::Unknown},
    };
    for (const Case& c : cases) {
        testing::MemoryProfileStore store;
        store.Put(kFile, kAudioSection, kSourceKey, c.raw);
        EXPECT_EQ(ReadEngineOptions(store, kFolder).source, c.source) << c.raw;
    }
}

TEST(PskcoreEngineOptions, FilesWithoutAFolderLieBesideTheLibrary) {
    struct Case {
        const char* raw;
        const char* path;
    };
    // A bare name or a relative sub-path is joined to the folder with a backslash. Drive-letter,
    // UNC and slash-rooted paths are kept as written, and an empty value stays empty rather than
    // becoming the folder itself.
    const Case cases[] = {
        {"rx.wav", "C:\\radio\\rx.wav"},
        {"sub\\rx.wav", "C:\\radio\\sub\\rx.wav"},
        {"D:\\rec\\rx.wav", "D:\\rec\\rx.wav"},
        {"\\\\server\\rx.wav", "\\\\server\\rx.wav"},
        {"/tmp/rx.wav", "/tmp/rx.wav"},
        {"", ""},
    };
    for (const Case& c : cases) {
        testing::MemoryProfileStore store;
        store.Put(kFile, kAudioSection, kInputKey, c.raw);
        store.Put(kFile, kAudioSection, kOutputKey, c.raw);
        const EngineOptions options = ReadEngineOptions(store, kFolder);
        EXPECT_EQ(options.inputPath, c.path) << c.raw;
        EXPECT_EQ(options.outputPath, c.path) << c.raw;
    }
}

TEST(PskcoreEngineOptions, SpeedIsKeptWithinItsRange) {
    struct Case {
        const char* raw;
        int speed;
    };
    // Speed is clamped to 1..20: "21" gives 20, while "0", "-3" and a non-number such as "fast"
    // all give the lowest speed, 1.
    const Case cases[] = {{"1", 1}, {"4", 4}, {"20", 20}, {"21", 20}, {"0", 1}, {"-3", 1}, {"fast", 1}};
    for (const Case& c : cases) {
        testing::MemoryProfileStore store;
        store.Put(kFile, kAudioSection, kSpeedKey, c.raw);
        EXPECT_EQ(ReadEngineOptions(store, kFolder).speed, c.speed) << c.raw;
    }
}

TEST(PskcoreEngineOptions, LoopIsOnForAnyNumberButZero) {
    struct Case {
        const char* raw;
        bool loop;
    };
    // Only a number other than zero turns looping on; a word such as "no" reads like zero and
    // leaves it off.
    const Case cases[] = {{"1", true}, {"2", true}, {"0", false}, {"no", false}};
    for (const Case& c : cases) {
        testing::MemoryProfileStore store;
        store.Put(kFile, kAudioSection, kLoopKey, c.raw);
        EXPECT_EQ(ReadEngineOptions(store, kFolder).loop, c.loop) << c.raw;
    }
}

}  // namespace
}  // namespace tolmira::pskcore
