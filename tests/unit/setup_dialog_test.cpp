/*
 * Drives SetupDialogLogic through opening, scrolling, option choices, the status box, the
 * intensity slider and closing. Every effect goes into one shared Log: LoggingStore records writes
 * to the in-memory profile file, and Recorder records engine calls, module-wide setting changes
 * and what the view shows. Tests compare the exact order of these entries, for example that each
 * bar is shown, then written, then set, then passed to the engine, then labelled. Recorder also
 * supplies the receive frequency, the module-wide settings and the engine version that the dialog
 * reads back.
 */
#include "psk_module/setup_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "psk_module/soundcard_keys.h"
#include "tests/support/memory_profile_store.h"

namespace tolmira::psk {
namespace {

using testing::MemoryProfileStore;
using Log = std::vector<std::string>;

// Each Name table is indexed by the enumerator's value, so its order must follow the enum's order,
// or the log would name the wrong control.
const char* Name(SetupBar bar) {
    constexpr const char* kNames[] = {"SR", "AFC", "Squelch", "CF"};
    return kNames[static_cast<size_t>(bar)];
}
const char* Name(OptionGroup group) {
    constexpr const char* kNames[] = {"PttMode", "ComPort", "Card"};
    return kNames[static_cast<size_t>(group)];
}
const char* Name(SetupLabel label) {
    constexpr const char* kNames[] = {"SR_Hz", "AFC_Hz", "SQ_Hz", "CF_Hz", "WasserfallAnzeige", "DLLVersion"};
    return kNames[static_cast<size_t>(label)];
}
const char* Name(Setting setting) {
    constexpr const char* kNames[] = {"CenterFrequency", "SearchRange", "AfcLimit", "SquelchLevel",
                                      "PttMode",         "PortNumber",  "DisplayLight"};
    return kNames[static_cast<size_t>(setting)];
}

// Writes go to the in-memory file and, in their turn, into the one log of everything the
// dialog does, so the order across file, engine, panel and controls can be checked.
class LoggingStore final : public ProfileStore {
public:
    explicit LoggingStore(Log& log) : log_(log) {}
    int32_t ReadInt(const std::string& path, const std::string& section, const std::string& key,
                    int32_t fallback) override {
        // Reads are logged only when logReads is set, so most tests compare logs made up of writes
        // and view and engine calls alone.
        if (logReads) log_.push_back("read " + key);
        return file.ReadInt(path, section, key, fallback);
    }
    std::string ReadString(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& fallback) override {
        return file.ReadString(path, section, key, fallback);
    }
    bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) override {
        // The write is logged before it reaches the file, so it shows up in the order the dialog
        // made it, whatever the file then returns.
        log_.push_back("write " + section + " " + key + "=" + value);
        return file.WriteString(path, section, key, value);
    }
    // Public so that tests can seed raw values with Put and read back what was stored, without the
    // log seeing it.
    MemoryProfileStore file;
    bool logReads = false;

private:
    Log& log_;
};

// A single object stands in for the engine, the rest of the module and the dialog's view, so all
// three feed the same log in call order.
class Recorder final : public EngineCalls, public SetupDialogOutside, public SetupDialogView {
public:
    explicit Recorder(Log& log) : log_(log) {}

    void SetRXFrequency(int32_t f, int32_t range, int32_t flag) override { Engine("SetRXFrequency", {f, range, flag}); }
    void SetAFCLimit(int32_t limit, int32_t flag) override { Engine("SetAFCLimit", {limit, flag}); }
    void SetSquelchThreshold(int32_t t, int32_t a, int32_t b) override { Engine("SetSquelchThreshold", {t, a, b}); }
    void SetComPort(int32_t port, int32_t mode) override { Engine("SetComPort", {port, mode}); }
    // GetDLLVersion returns version unchanged; the default of 116 yields the "1.16" version label.
    int32_t GetDLLVersion() override { return version; }

    void PlaceMainWindow(int16_t code) override { log_.push_back("place " + std::to_string(code)); }
    void ApplyStatusBarSetting() override { log_.push_back("apply status bar"); }
    void ArrangeMainWindow() override { log_.push_back("arrange"); }
    int32_t ReceiveFrequencyHz() override { return rxFrequencyHz; }
    // std::map's operator[] inserts 0 for a setting that has never been set, so an unset setting
    // reads as 0.
    int32_t CurrentSetting(Setting setting) override { return settings[setting]; }
    void ChangeSetting(Setting setting, int32_t value) override {
        settings[setting] = value;
        log_.push_back(std::string("setting ") + Name(setting) + "=" + std::to_string(value));
    }

    void ShowBar(SetupBar bar, int32_t value) override {
        log_.push_back(std::string("bar ") + Name(bar) + "=" + std::to_string(value));
    }
    void ShowOption(OptionGroup group, std::optional<int32_t> value) override {
        log_.push_back(std::string("option ") + Name(group) + "=" + (value ? std::to_string(*value) : "none"));
    }
    void ShowStatusBox(bool ticked) override { log_.push_back(ticked ? "box ticked" : "box unticked"); }
    void ShowIntensity(int32_t value) override { log_.push_back("slider " + std::to_string(value)); }
    void ShowLabel(SetupLabel label, const std::string& text) override {
        log_.push_back(std::string("label ") + Name(label) + "='" + text + "'");
    }

    // Tests change rxFrequencyHz and settings between calls, to show that the dialog reads them
    // fresh each time rather than caching them.
    int32_t rxFrequencyHz = 1500;
    int32_t version = 116;
    std::map<Setting, int32_t> settings;

private:
    // Builds "engine Name(a,b)": each argument is followed by a comma and the last comma becomes
    // ')'. This relies on every caller passing at least one argument.
    void Engine(const char* routine, std::initializer_list<int32_t> args) {
        std::string entry = std::string("engine ") + routine + "(";
        for (int32_t arg : args) entry += std::to_string(arg) + ",";
        entry.back() = ')';
        log_.push_back(entry);
    }
    Log& log_;
};

class SetupDialogTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: log_ first, because store_ and recorder_
    // keep references to it, and dialog_ last, because it refers to exchange_ and recorder_.
    SetupDialogTest()
        : store_(log_), exchange_(store_, "C:\\faralon"), recorder_(log_),
          dialog_(exchange_, recorder_, recorder_, recorder_) {}

    // Puts a raw string straight into the PSK31-SOUNDCARD section of the exchange file, going
    // around the log as if the value had been stored before opening.
    void Put(const char* keyName, const std::string& raw) {
        store_.file.Put(exchange_.ExchangePath(), ini::kPskSoundcard, keyName, raw);
    }
    Log Matching(const std::string& prefix) const {
        Log found;
        std::copy_if(log_.begin(), log_.end(), std::back_inserter(found),
                     [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
        return found;
    }
    Log Containing(const std::string& part) const {
        Log found;
        std::copy_if(log_.begin(), log_.end(), std::back_inserter(found),
                     [&](const std::string& entry) { return entry.find(part) != std::string::npos; });
        return found;
    }
    std::string Stored(const char* keyName) {
        // "(missing)" tells an absent key apart from one stored as an empty string.
        return store_.file.ReadString(exchange_.ExchangePath(), ini::kPskSoundcard, keyName, "(missing)");
    }

    Log log_;
    LoggingStore store_;
    ExchangeFile exchange_;
    Recorder recorder_;
    SetupDialogLogic dialog_;
};

// With an empty file, the status box is ticked and written as 1, and each bar runs its actions
// because its fallback differs from its starting position. CF calls no engine routine. Each of the
// two SetComPort calls comes from one option's action. The Card option is written but not set or
// sent, and the intensity is set and labelled but never written.
TEST_F(SetupDialogTest, OpeningWithNoKeysWritesTheDefaultsBackAndConfiguresTheEngine) {
    dialog_.Open();
    const Log expected = {
        "place 0",
        "box ticked",
        "write PSK31-SOUNDCARD STATUSBAR=1",
        "apply status bar",
        "arrange",
        "bar SR=25",
        "write PSK31-SOUNDCARD SEARCHRANCH=25",
        "setting SearchRange=25",
        "engine SetRXFrequency(1500,25,0)",
        "label SR_Hz=' 25 Hz'",
        "bar AFC=50",
        "write PSK31-SOUNDCARD AFCLIMIT=50",
        "setting AfcLimit=50",
        "engine SetAFCLimit(50,0)",
        "label AFC_Hz=' 50 Hz'",
        "bar Squelch=50",
        "write PSK31-SOUNDCARD SQUELCH=50",
        "setting SquelchLevel=50",
        "engine SetSquelchThreshold(50,1,0)",
        "label SQ_Hz='50'",
        "bar CF=1500",
        "write PSK31-SOUNDCARD CENTERFREQUENCY=1500",
        "setting CenterFrequency=1500",
        "label CF_Hz=' 1500 Hz'",
        "setting PttMode=0",
        "setting PortNumber=1",
        "option PttMode=0",
        "write PSK31-SOUNDCARD PTTMODE=0",
        "setting PttMode=0",
        "engine SetComPort(1,0)",
        "option ComPort=1",
        "write PSK31-SOUNDCARD PORTNUMBER=1",
        "setting PortNumber=1",
        "engine SetComPort(1,0)",
        "option Card=-1",
        "write PSK31-SOUNDCARD CARD=-1",
        "setting DisplayLight=50",
        "label WasserfallAnzeige=' 50'",
        "label DLLVersion='PSKCore.dll Version:  1.16'",
    };
    EXPECT_EQ(log_, expected);
    const SetupDialogState& state = dialog_.State();
    EXPECT_TRUE(state.statusTicked);
    // Bars are listed in the order SR, AFC, Squelch, CF.
    EXPECT_EQ(state.bars, (std::array<int32_t, 4>{25, 50, 50, 1500}));
    EXPECT_EQ(state.Option(OptionGroup::PttMode), 0);
    EXPECT_EQ(state.Option(OptionGroup::ComPort), 1);
    EXPECT_EQ(state.Option(OptionGroup::Card), -1);
    EXPECT_EQ(state.intensity, 50);
}

// The stored values equal each bar's starting position, so no bar moves and none of its actions
// run, not even the label.
TEST_F(SetupDialogTest, StoredValuesEqualToTheBarsStartRunNothing) {
    Put(key::kSearchRange, "0");
    Put(key::kAfcLimit, "0");
    Put(key::kSquelch, "0");
    Put(key::kCenterFrequency, "500");
    dialog_.Open();
    for (const char* part : {"bar ", " SEARCHRANCH=", " AFCLIMIT=", " SQUELCH=", " CENTERFREQUENCY=", "SearchRange=",
                             "AfcLimit=", "SquelchLevel=", "CenterFrequency=", "SetRXFrequency", "SetAFCLimit",
                             "SetSquelchThreshold", "label SR_Hz", "label AFC_Hz", "label SQ_Hz", "label CF_Hz"})
        EXPECT_EQ(Containing(part), Log{}) << part;
    EXPECT_EQ(dialog_.State().bars, (std::array<int32_t, 4>{0, 0, 0, 500}));
}

// Each case builds its own store, exchange, recorder and dialog, so logs and files from different
// cases never mix.
TEST_F(SetupDialogTest, StoredValuesOutsideABarStandAtTheNearerEndAndAreWrittenBack) {
    struct Case { const char* keyName; const char* raw; SetupBar bar; int32_t shown; Log engine; };
    const Case cases[] = {
        {key::kSearchRange, "80", SetupBar::SR, 50, {"engine SetRXFrequency(1500,50,0)"}},
        {key::kSearchRange, "-3", SetupBar::SR, 0, {}},  // the nearer end is the start: no change
        {key::kAfcLimit, "5000", SetupBar::AFC, 1000, {"engine SetAFCLimit(1000,0)"}},
        {key::kSquelch, "150", SetupBar::Squelch, 99, {"engine SetSquelchThreshold(99,1,0)"}},
        {key::kCenterFrequency, "50", SetupBar::CF, 100, {}},
        {key::kCenterFrequency, "5000", SetupBar::CF, 3500, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.keyName << "=" << c.raw);
        Log log;
        LoggingStore store(log);
        ExchangeFile exchange(store, "C:\\faralon");
        Recorder recorder(log);
        store.file.Put(exchange.ExchangePath(), ini::kPskSoundcard, c.keyName, c.raw);
        SetupDialogLogic dialog(exchange, recorder, recorder, recorder);
        dialog.Open();
        EXPECT_EQ(dialog.State().Bar(c.bar), c.shown);
        const std::string written = std::string("write PSK31-SOUNDCARD ") + c.keyName + "=";
        const long writes = std::count_if(log.begin(), log.end(), [&](const std::string& e) { return e.rfind(written, 0) == 0; });
        // A write happens only when the clamped value differs from the bar's start: SR "80"
        // becomes 50, not 0, so SEARCHRANCH=50 is written. SR "-3" becomes 0, the start itself, so
        // the file keeps "-3" and the engine is not called.
        const bool changed = c.shown != RuleOf(c.bar).initial;
        EXPECT_EQ(writes, changed ? 1 : 0);
        if (changed) {
            EXPECT_NE(std::find(log.begin(), log.end(), written + std::to_string(c.shown)), log.end());
        }
        // Even a clamped value is not written back when it equals the bar's start, so the file
        // keeps the raw text as it was.
        EXPECT_EQ(store.file.ReadString(exchange.ExchangePath(), ini::kPskSoundcard, c.keyName, ""),
                  changed ? std::to_string(c.shown) : c.raw);
        for (const std::string& call : c.engine) EXPECT_NE(std::find(log.begin(), log.end(), call), log.end()) << call;
    }
}

// 5 is below the accepted range, so 50 is shown, set and labelled, yet the file keeps "5".
TEST_F(SetupDialogTest, IntensityOutsideItsRangeShowsFiftyAndIsNotWrittenBack) {
    Put(key::kDisplayLight, "5");
    dialog_.Open();
    EXPECT_EQ(dialog_.State().intensity, 50);
    EXPECT_EQ(recorder_.settings[Setting::DisplayLight], 50);
    EXPECT_EQ(Matching("label WasserfallAnzeige"), Log{"label WasserfallAnzeige=' 50'"});
    EXPECT_EQ(Containing("DISPLAYLIGHT"), Log{});
    EXPECT_EQ(Stored(key::kDisplayLight), "5");
}

// An accepted stored value moves the slider and label but leads to no write.
TEST_F(SetupDialogTest, IntensityWithinItsRangeMovesTheSliderWithoutAnAction) {
    Put(key::kDisplayLight, "100");
    dialog_.Open();
    EXPECT_EQ(Matching("slider"), Log{"slider 100"});
    EXPECT_EQ(Matching("label WasserfallAnzeige"), Log{"label WasserfallAnzeige=' 100'"});
    EXPECT_EQ(Containing("DISPLAYLIGHT"), Log{});
}

// Port 9 matches no option, so the COM option shows nothing and writes nothing. The PTT option
// does match 2, and its action passes the stored port 9 to the engine, giving the only SetComPort
// call.
TEST_F(SetupDialogTest, PortWithoutAnOptionStillReachesTheEngineThroughThePttOption) {
    Put(key::kPortNumber, "9");
    Put(key::kPttMode, "2");
    dialog_.Open();
    EXPECT_EQ(dialog_.State().Option(OptionGroup::ComPort), std::nullopt);
    EXPECT_EQ(Matching("option ComPort"), Log{});
    EXPECT_EQ(Containing("PORTNUMBER"), Log{});
    EXPECT_EQ(Matching("engine SetComPort"), Log{"engine SetComPort(9,2)"});
}

// Unmatched PTT and card values leave both groups unselected and unwritten. The COM option still
// matches its default of 1 and runs its action.
TEST_F(SetupDialogTest, ValuesMatchingNoOptionSelectNoneAndWriteNothing) {
    Put(key::kPttMode, "7");
    Put(key::kCard, "5");
    dialog_.Open();
    EXPECT_EQ(dialog_.State().Option(OptionGroup::PttMode), std::nullopt);
    EXPECT_EQ(dialog_.State().Option(OptionGroup::Card), std::nullopt);
    EXPECT_EQ(Containing(" PTTMODE="), Log{});
    EXPECT_EQ(Containing(" CARD="), Log{});
    EXPECT_EQ(Matching("option PttMode"), Log{});
    EXPECT_EQ(Matching("option Card"), Log{});
    // The COM option's action uses the unmatched mode as read.
    EXPECT_EQ(Matching("engine SetComPort"), Log{"engine SetComPort(1,7)"});
}

// 70000 is larger than 16 bits can hold, so the port falls back to 1, which then matches the first
// COM option.
TEST_F(SetupDialogTest, PortBeyondSixteenBitsCountsAsTheDefaultPort) {
    Put(key::kPortNumber, "70000");
    dialog_.Open();
    EXPECT_EQ(recorder_.settings[Setting::PortNumber], 1);
    EXPECT_EQ(dialog_.State().Option(OptionGroup::ComPort), 1);
}

// Any stored value other than the one for ticked leaves the box unticked. That is where the box
// starts, so nothing is shown, written, applied or arranged, and the raw text stays in the file.
TEST_F(SetupDialogTest, StatusBarSettingAtOpening) {
    struct Case { const char* raw; bool ticked; };
    const Case cases[] = {{"0", false}, {"2", false}, {"-1", false}, {"junk", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Log log;
        LoggingStore store(log);
        ExchangeFile exchange(store, "C:\\faralon");
        Recorder recorder(log);
        store.file.Put(exchange.ExchangePath(), ini::kPskSoundcard, key::kStatusBar, c.raw);
        SetupDialogLogic dialog(exchange, recorder, recorder, recorder);
        dialog.Open();
        EXPECT_EQ(dialog.State().statusTicked, c.ticked);
        for (const std::string& entry : log) {
            EXPECT_EQ(entry.find("STATUSBAR"), std::string::npos) << entry;
            EXPECT_NE(entry, "apply status bar");
            EXPECT_NE(entry, "arrange");
            EXPECT_EQ(entry.find("box"), std::string::npos) << entry;
        }
        EXPECT_EQ(store.file.ReadString(exchange.ExchangePath(), ini::kPskSoundcard, key::kStatusBar, ""), c.raw);
    }
}

// The version in hundredths is shown with trailing zeros dropped (120 gives 1.2, 100 gives 1). A
// non-negative value is preceded by two spaces; a negative one by a single space and its minus
// sign.
TEST_F(SetupDialogTest, VersionText) {
    struct Case { int32_t version; const char* text; };
    const Case cases[] = {
        {116, "PSKCore.dll Version:  1.16"}, {120, "PSKCore.dll Version:  1.2"},
        {100, "PSKCore.dll Version:  1"},    {0, "PSKCore.dll Version:  0"},
        {-5, "PSKCore.dll Version: -0.05"},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionText(c.version), c.text) << c.version;
}

// After opening, CF sits at 1500, and one ArrowDown step adds 10. The centre bar writes, sets and
// labels the new value, but calls no engine routine.
TEST_F(SetupDialogTest, ArrowStepOnTheCentreBarWritesAndShowsTheNewCentre) {
    dialog_.Open();
    log_.clear();
    dialog_.Scroll(SetupBar::CF, ScrollRequest::ArrowDown);
    const Log expected = {
        "bar CF=1510",
        "write PSK31-SOUNDCARD CENTERFREQUENCY=1510",
        "setting CenterFrequency=1510",
        "label CF_Hz=' 1510 Hz'",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(recorder_.settings[Setting::CenterFrequency], 1510);
}

// Dragging the thumb changes nothing until it is released. Releasing at the same value again, or
// pressing ArrowDown at 99, runs no action. AFC PageUp goes from 50 to 45, and SetRXFrequency
// passes on the receive frequency exactly as Recorder reports it, -20 included.
TEST_F(SetupDialogTest, ScrollChangesRunTheBarsActionsOnlyWhenTheValueMoves) {
    dialog_.Open();
    log_.clear();
    dialog_.Scroll(SetupBar::SR, ScrollRequest::ThumbDragging, 10);
    EXPECT_EQ(log_, Log{});
    dialog_.Scroll(SetupBar::SR, ScrollRequest::ThumbReleased, 10);
    EXPECT_EQ(Matching("engine"), Log{"engine SetRXFrequency(1500,10,0)"});
    log_.clear();
    dialog_.Scroll(SetupBar::SR, ScrollRequest::ThumbReleased, 10);
    dialog_.Scroll(SetupBar::Squelch, ScrollRequest::Bottom);
    dialog_.Scroll(SetupBar::Squelch, ScrollRequest::ArrowDown);  // already at 99
    EXPECT_EQ(Matching("engine"), Log{"engine SetSquelchThreshold(99,1,0)"});
    log_.clear();
    recorder_.rxFrequencyHz = -20;
    dialog_.Scroll(SetupBar::AFC, ScrollRequest::PageUp);
    dialog_.Scroll(SetupBar::SR, ScrollRequest::Top);
    EXPECT_EQ(Matching("engine"), (Log{"engine SetAFCLimit(45,0)", "engine SetRXFrequency(-20,0,0)"}));
    EXPECT_EQ(Matching("label"), (Log{"label AFC_Hz=' 45 Hz'", "label SR_Hz=' 0 Hz'"}));
}

// SetComPort takes the PTT mode from the module-wide setting at that moment (2), not from the
// dialog's own option.
TEST_F(SetupDialogTest, SelectingOptionsUsesTheModuleWideModeAndPort) {
    dialog_.Open();
    log_.clear();
    recorder_.settings[Setting::PttMode] = 2;  // changed meanwhile by another dialog
    dialog_.SelectOption(OptionGroup::ComPort, 3);
    const Log expected = {
        "option ComPort=3",
        "write PSK31-SOUNDCARD PORTNUMBER=3",
        "setting PortNumber=3",
        "engine SetComPort(3,2)",
    };
    EXPECT_EQ(log_, expected);
    log_.clear();
    // Choosing the option that is already selected, or a value with no option, does nothing.
    dialog_.SelectOption(OptionGroup::ComPort, 3);  // already selected
    dialog_.SelectOption(OptionGroup::ComPort, 9);  // no such option
    EXPECT_EQ(log_, Log{});
    dialog_.SelectOption(OptionGroup::PttMode, 3);
    // Choosing a card is only shown and written; it neither changes a module setting nor calls the
    // engine.
    dialog_.SelectOption(OptionGroup::Card, 2);
    const Log next = {
        "option PttMode=3",
        "write PSK31-SOUNDCARD PTTMODE=3",
        "setting PttMode=3",
        "engine SetComPort(3,3)",
        "option Card=2",
        "write PSK31-SOUNDCARD CARD=2",
    };
    EXPECT_EQ(log_, next);
}

// The box starts unticked because of the stored "0". Each click shows the box, writes 1 or 0,
// applies the status bar and rearranges the main window, in that order.
TEST_F(SetupDialogTest, TickingAndUntickingTheStatusBox) {
    Put(key::kStatusBar, "0");
    dialog_.Open();
    log_.clear();
    dialog_.StatusBoxClicked(true);
    dialog_.StatusBoxClicked(false);
    const Log expected = {
        "box ticked",   "write PSK31-SOUNDCARD STATUSBAR=1", "apply status bar", "arrange",
        "box unticked", "write PSK31-SOUNDCARD STATUSBAR=0", "apply status bar", "arrange",
    };
    EXPECT_EQ(log_, expected);
}

// Moving the slider only shows the new value. A click writes, sets and labels the value even when
// the slider already stands there.
TEST_F(SetupDialogTest, OnlyAMouseClickOnTheSliderWritesTheIntensity) {
    Put(key::kDisplayLight, "5");
    dialog_.Open();
    log_.clear();
    dialog_.IntensityMoved(60);
    EXPECT_EQ(log_, Log{"slider 60"});
    log_.clear();
    dialog_.IntensityClicked(60);  // a click that leaves the value still runs the action
    const Log expected = {
        "write PSK31-SOUNDCARD DISPLAYLIGHT=60",
        "setting DisplayLight=60",
        "label WasserfallAnzeige=' 60'",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(Stored(key::kDisplayLight), "60");
}

// Opening placed the main window with code 0, and closing places it with 1.
TEST_F(SetupDialogTest, ClosingMakesThePanelTopmostAgain) {
    dialog_.Open();
    log_.clear();
    dialog_.Close();
    EXPECT_EQ(log_, Log{"place 1"});
}

// Every key is read once, in this order. Each bar's key is read only after the previous step has
// finished, down to its label. All of the option and intensity keys are read before the first
// option is shown.
TEST_F(SetupDialogTest, EachKeyIsReadAtItsStep) {
    store_.logReads = true;
    dialog_.Open();
    const Log reads = {"read STATUSBAR", "read SEARCHRANCH", "read AFCLIMIT",   "read SQUELCH",     "read CENTERFREQUENCY",
                       "read PTTMODE",   "read PORTNUMBER",  "read CARD",       "read DISPLAYLIGHT"};
    EXPECT_EQ(Matching("read "), reads);
    // Returns the index of the first matching entry, or the log's size when there is none, so a
    // missing entry counts as coming last.
    auto at = [this](const std::string& entry) { return std::find(log_.begin(), log_.end(), entry) - log_.begin(); };
    EXPECT_LT(at("arrange"), at("read SEARCHRANCH"));
    EXPECT_LT(at("label SR_Hz=' 25 Hz'"), at("read AFCLIMIT"));
    EXPECT_LT(at("label CF_Hz=' 1500 Hz'"), at("read PTTMODE"));
    EXPECT_LT(at("read DISPLAYLIGHT"), at("option PttMode=0"));
}

}  // namespace
}  // namespace tolmira::psk
