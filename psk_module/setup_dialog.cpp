/*
 * Implements the dialog's logic. Every entry point ends in a Set helper that compares the new
 * value with state_, updates the view only on a real change and then runs the control's action. An
 * action writes the exchange file and changes the current setting, and for some controls it also
 * calls the engine. Open reads each key at the step that uses it, so the order of its steps
 * decides which actions run and what they see. The slider's setter runs no action: only
 * IntensityClicked writes its value.
 */
#include "psk_module/setup_dialog.h"

#include <algorithm>

#include "common/number_text.h"
#include "psk_module/engine_status.h"
#include "psk_module/soundcard_keys.h"
#include "psk_module/soundcard_settings.h"

namespace tolmira::psk {
namespace {

// Open passes the not-topmost code and Close the topmost one, so the panel is topmost again only
// once the dialog closes.
constexpr int16_t kPlaceShownNotTopmost = 0;
constexpr int16_t kPlaceShownTopmost = 1;

// The bar's label, which RunBarAction rewrites; the return after the switch only answers a value
// outside the enum.
constexpr SetupLabel LabelOf(SetupBar bar) {
    switch (bar) {
        case SetupBar::SR: return SetupLabel::SR_Hz;
        case SetupBar::AFC: return SetupLabel::AFC_Hz;
        case SetupBar::Squelch: return SetupLabel::SQ_Hz;
        case SetupBar::CF: return SetupLabel::CF_Hz;
    }
    return SetupLabel::SR_Hz;
}

// The current setting a bar's action changes; Setting is ordered differently from SetupBar, so a
// cast would not map them.
constexpr Setting SettingOf(SetupBar bar) {
    switch (bar) {
        case SetupBar::SR: return Setting::SearchRange;
        case SetupBar::AFC: return Setting::AfcLimit;
        case SetupBar::Squelch: return Setting::SquelchLevel;
        case SetupBar::CF: return Setting::CenterFrequency;
    }
    return Setting::SearchRange;
}

}  // namespace

SetupDialogLogic::SetupDialogLogic(ExchangeFile& exchange, EngineCalls& engine, SetupDialogOutside& outside,
                                   SetupDialogView& view)
    : exchange_(exchange), engine_(engine), outside_(outside), view_(view) {}

// Every key is read from section kPskSoundcard, with `fallback` standing when the key is missing.
int32_t SetupDialogLogic::Read(const char* keyName, int32_t fallback) {
    return exchange_.ReadIniInt(ini::kPskSoundcard, keyName, fallback);
}

// Values go out in plain decimal form, not the blank-led form the labels show.
void SetupDialogLogic::Write(const char* keyName, int32_t value) {
    exchange_.WriteIni(ini::kPskSoundcard, keyName, PlainDecimal(value));
}

void SetupDialogLogic::Open() {
    outside_.PlaceMainWindow(kPlaceShownNotTopmost);

    // A stored value other than 0 or 1 leaves the box unticked and runs nothing: the status
    // bar keeps whatever state it has, as it does at start-up for such a value.
    if (Read(key::kStatusBar, key::kDefaultStatusBar) == 1) SetStatusBox(true);

    // Bars are set in SetupBarRules order, each from its clamped stored value. The fresh state
    // holds 0, 0, 0 and 500, so a stored search range of 0 runs nothing, while 25 writes the key,
    // calls SetRXFrequency and relabels. A stored value outside the range is written back at the
    // nearer end.
    for (const ScrollBarRule& rule : SetupBarRules()) SetBar(rule.bar, WithinBar(rule, Read(rule.key, rule.defaultValue)));

    // The options below are matched against the current settings, so these two are set from the
    // file first; the port passes through PortNumberFrom.
    outside_.ChangeSetting(Setting::PttMode, Read(key::kPttMode, key::kDefaultPttMode));
    outside_.ChangeSetting(Setting::PortNumber, PortNumberFrom(Read(key::kPortNumber, key::kDefaultPortNumber)));
    const int32_t card = Read(key::kCard, key::kDefaultCard);
    const int32_t storedIntensity = Read(key::kDisplayLight, key::kDefaultDisplayLight);

    // A value no option stands for gives nothing, which leaves the group unselected and runs
    // nothing. A match runs the option's action, so PTT mode and port can each call SetComPort
    // once here.
    SetOption(OptionGroup::PttMode, MatchingOption(OptionGroup::PttMode, outside_.CurrentSetting(Setting::PttMode)));
    SetOption(OptionGroup::ComPort, MatchingOption(OptionGroup::ComPort, outside_.CurrentSetting(Setting::PortNumber)));
    SetOption(OptionGroup::Card, MatchingOption(OptionGroup::Card, card));

    // The replacement 50 is shown and used but not written: the file keeps its value until the
    // user clicks the slider.
    const int32_t intensity = AcceptedIntensity(storedIntensity);
    // Set and labelled here directly because SetIntensity runs no action.
    outside_.ChangeSetting(Setting::DisplayLight, intensity);
    view_.ShowLabel(SetupLabel::WasserfallAnzeige, IntensityText(intensity));
    // The fresh slider stands at 50, so the view is touched only when the accepted value differs.
    SetIntensity(intensity);

    view_.ShowLabel(SetupLabel::DLLVersion, VersionText(engine_.GetDLLVersion()));
}

// ScrolledValue keeps the current value for a dragged thumb, which SetBar then treats as no
// change.
void SetupDialogLogic::Scroll(SetupBar bar, ScrollRequest request, int32_t thumbPosition) {
    SetBar(bar, ScrolledValue(RuleOf(bar), state_.Bar(bar), request, thumbPosition));
}

void SetupDialogLogic::SelectOption(OptionGroup group, int32_t value) {
    // A value no option stands for is ignored rather than clearing the group's selection.
    const std::optional<int32_t> option = MatchingOption(group, value);
    if (option) SetOption(group, option);
}

void SetupDialogLogic::StatusBoxClicked(bool ticked) {
    SetStatusBox(ticked);
}

void SetupDialogLogic::IntensityClicked(int32_t value) {
    // Clamped first, so 120 becomes 100. The action runs even when the value is unchanged, so
    // every click writes the key.
    SetIntensity(std::clamp(value, kIntensityMin, kIntensityMax));
    RunIntensityAction();
}

void SetupDialogLogic::IntensityMoved(int32_t value) {
    // Keyboard moves are clamped and shown only; nothing is written until a click.
    SetIntensity(std::clamp(value, kIntensityMin, kIntensityMax));
}

void SetupDialogLogic::Close() {
    outside_.PlaceMainWindow(kPlaceShownTopmost);
}

void SetupDialogLogic::SetStatusBox(bool ticked) {
    // A repeated tick is no change and runs nothing.
    if (state_.statusTicked == ticked) return;
    state_.statusTicked = ticked;
    view_.ShowStatusBox(ticked);
    RunStatusBoxAction();
}

// The value is stored before the action so that RunBarAction reads the new value from state_.
void SetupDialogLogic::SetBar(SetupBar bar, int32_t value) {
    if (state_.Bar(bar) == value) return;
    state_.bars[static_cast<size_t>(bar)] = value;
    view_.ShowBar(bar, value);
    RunBarAction(bar);
}

void SetupDialogLogic::SetOption(OptionGroup group, std::optional<int32_t> value) {
    // Clearing the group is stored and shown too, but it runs no action.
    if (state_.Option(group) == value) return;
    state_.options[static_cast<size_t>(group)] = value;
    view_.ShowOption(group, value);
    // Only selecting runs an action; an option is never deselected by itself.
    if (value) RunOptionAction(group);
}

void SetupDialogLogic::SetIntensity(int32_t value) {
    if (state_.intensity == value) return;
    state_.intensity = value;
    view_.ShowIntensity(value);
}

void SetupDialogLogic::RunStatusBoxAction() {
    // The file is written first; then the status bar is applied and the main window is laid out
    // again.
    Write(key::kStatusBar, state_.statusTicked ? 1 : 0);
    outside_.ApplyStatusBarSetting();
    outside_.ArrangeMainWindow();
}

// Steps run in the order file, current setting, engine, label.
void SetupDialogLogic::RunBarAction(SetupBar bar) {
    const int32_t value = state_.Bar(bar);
    Write(RuleOf(bar).key, value);
    outside_.ChangeSetting(SettingOf(bar), value);
    switch (bar) {
        case SetupBar::SR:
            // The last reported receive frequency goes with the new search range.
            engine_.SetRXFrequency(outside_.ReceiveFrequencyHz(), value, 0);
            break;
        case SetupBar::AFC:
            engine_.SetAFCLimit(value, 0);
            break;
        case SetupBar::Squelch:
            engine_.SetSquelchThreshold(value, 1, 0);
            break;
        case SetupBar::CF:
            // The centre frequency places the display's band (from its next frame) and is the
            // engine's starting frequency at the next start; the receiver stays where the
            // operator tuned it, so the engine is not called here.
            break;
    }
    // For example, a search range of 25 is labelled " 25 Hz".
    view_.ShowLabel(LabelOf(bar), BarValueText(bar, value));
}

void SetupDialogLogic::RunOptionAction(OptionGroup group) {
    // Dereferenced unchecked: SetOption calls this only when the group holds a value.
    const int32_t value = *state_.Option(group);
    switch (group) {
        case OptionGroup::PttMode:
            Write(key::kPttMode, value);
            outside_.ChangeSetting(Setting::PttMode, value);
            // SetComPort always gets both port and mode; the value not being changed comes from
            // the current settings.
            engine_.SetComPort(outside_.CurrentSetting(Setting::PortNumber), value);
            break;
        case OptionGroup::ComPort:
            Write(key::kPortNumber, value);
            outside_.ChangeSetting(Setting::PortNumber, value);
            engine_.SetComPort(value, outside_.CurrentSetting(Setting::PttMode));
            break;
        case OptionGroup::Card:
            // Used from the next engine start.
            Write(key::kCard, value);
            break;
    }
}

void SetupDialogLogic::RunIntensityAction() {
    Write(key::kDisplayLight, state_.intensity);
    outside_.ChangeSetting(Setting::DisplayLight, state_.intensity);
    // For example, 100 is labelled " 100".
    view_.ShowLabel(SetupLabel::WasserfallAnzeige, IntensityText(state_.intensity));
}

}  // namespace tolmira::psk
