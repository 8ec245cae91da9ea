// The settings dialog's opening and actions, and the settings read at start, over an exchange file
// whose values are anything a host or a hand may have written: every control stays in its range.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "psk_module/main_placement.h"
#include "psk_module/setup_dialog.h"
#include "psk_module/soundcard_keys.h"
#include "psk_module/soundcard_settings.h"
#include "tests/support/memory_profile_store.h"

using namespace tolmira;
using namespace tolmira::psk;

namespace {

// The thirteen keys here are the ones the action loop's last case picks by index 0 to 12, so
// adding a key means widening that range as well.
constexpr const char* kKeys[] = {key::kStatusBar,   key::kCard,       key::kCenterFrequency, key::kSearchRange,
                                 key::kAfcLimit,    key::kSquelch,    key::kPttMode,         key::kPortNumber,
                                 key::kDisplayLight, key::kTop,       key::kLeft,            key::kWidth,
                                 key::kHeight};

class Engine final : public EngineCalls {
public:
    explicit Engine(int32_t version) : version_(version) {}
    void SetRXFrequency(int32_t, int32_t, int32_t) override {}
    void SetAFCLimit(int32_t, int32_t) override {}
    void SetSquelchThreshold(int32_t, int32_t, int32_t) override {}
    void SetComPort(int32_t, int32_t) override {}
    int32_t GetDLLVersion() override { return version_; }

private:
    int32_t version_;
};

// Settings are kept in a seven-slot array indexed by Setting, so a value the dialog changes is
// what it reads back next; every Setting must stay below 7.
class Outside final : public SetupDialogOutside {
public:
    void PlaceMainWindow(int16_t) override {}
    void ApplyStatusBarSetting() override {}
    void ArrangeMainWindow() override {}
    int32_t ReceiveFrequencyHz() override { return rxHz; }
    int32_t CurrentSetting(Setting s) override { return settings[static_cast<size_t>(s)]; }
    void ChangeSetting(Setting s, int32_t value) override { settings[static_cast<size_t>(s)] = value; }
    // Drawn from the input before the dialog opens.
    int32_t rxHz = 0;
    int32_t settings[7] = {};
};

// A bar or intensity shown outside its range aborts, which libFuzzer reports as a crash for that
// input; the other shows are ignored.
class View final : public SetupDialogView {
public:
    void ShowBar(SetupBar bar, int32_t value) override {
        if (value < RuleOf(bar).min || value > RuleOf(bar).max) std::abort();
    }
    void ShowOption(OptionGroup, std::optional<int32_t>) override {}
    void ShowStatusBox(bool) override {}
    void ShowIntensity(int32_t value) override {
        if (value < kIntensityMin || value > kIntensityMax) std::abort();
    }
    void ShowLabel(SetupLabel, const std::string&) override {}
};

}  // namespace

// The input is used in a fixed order: one bool per key, with a string for each key chosen, then
// the call, the engine's version, the receive frequency, and then actions until the bytes run out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    testing::MemoryProfileStore store;
    ExchangeFile exchange(store, "C:\\tolmira");
    for (const char* k : kKeys) {
        // Put keeps the text raw, with blanks and quotes, as a hand-edited file would hold it.
        if (in.ConsumeBool()) store.Put(exchange.ExchangePath(), ini::kPskSoundcard, k, in.ConsumeRandomLengthString(300));
    }
    if (in.ConsumeBool()) store.Put(exchange.ExchangePath(), ini::kGeneral, ini::kCall, in.ConsumeRandomLengthString(300));

    const SoundcardSettings s = ReadSoundcardSettings(exchange);
    // These are the same ranges the bad-input system test expects the engine to be started with.
    if (s.centerFrequency < 100 || s.centerFrequency > 3500 || s.searchRange < 0 || s.searchRange > 50 ||
        s.afcLimit < 0 || s.afcLimit > 1000 || s.squelchLevel < 0 || s.squelchLevel > 99 || s.displayLight < 10 ||
        s.displayLight > 100) {
        std::abort();
    }
    // Even a missing or empty call must come back with at least three characters.
    if (ReadStationCallSign(exchange).size() < 3) std::abort();
    const WindowGeometry g = ReadMainWindowGeometry(exchange);
    for (int32_t v : {g.left, g.top, g.width, g.height}) {
        // The four fields share one test, so a width of 350 or a left of 300 passes as well.
        if (v != 0 && (v < kGeometryMin || v > kGeometryMax) && v != 350 && v != 300) std::abort();
    }
    (void)ReadStatusBarChange(exchange);

    Engine engine(in.ConsumeIntegral<int32_t>());
    Outside outside;
    outside.rxHz = in.ConsumeIntegral<int32_t>();
    View view;
    // The dialog reads through the same exchange the store feeds, so the values put above reach
    // it.
    SetupDialogLogic dialog(exchange, engine, outside, view);
    dialog.Open();
    // After each action, every bar in the dialog's state is checked against its rule, not only the
    // bars that were shown.
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0:
                dialog.Scroll(static_cast<SetupBar>(in.ConsumeIntegralInRange(0, kSetupBarCount - 1)),
                              static_cast<ScrollRequest>(in.ConsumeIntegralInRange(0, 7)), in.ConsumeIntegral<int32_t>());
                break;
            case 1:
                dialog.SelectOption(static_cast<OptionGroup>(in.ConsumeIntegralInRange(0, 2)), in.ConsumeIntegral<int32_t>());
                break;
            case 2: dialog.StatusBoxClicked(in.ConsumeBool()); break;
            case 3: dialog.IntensityClicked(in.ConsumeIntegral<int32_t>()); break;
            case 4: dialog.IntensityMoved(in.ConsumeIntegral<int32_t>()); break;
            default:
                // Rewrites a key while the dialog is open, so later actions meet a file that
                // changed under them.
                store.Put(exchange.ExchangePath(), ini::kPskSoundcard, kKeys[in.ConsumeIntegralInRange<size_t>(0, 12)],
                          in.ConsumeRandomLengthString(300));
        }
        for (const ScrollBarRule& rule : SetupBarRules()) {
            const int32_t v = dialog.State().Bar(rule.bar);
            if (v < rule.min || v > rule.max) std::abort();
        }
    }
    dialog.Close();
    return 0;
}
