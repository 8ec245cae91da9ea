// The settings dialog "PSK31 - Tolmira Setup" without its window: the opening sequence and the
// controls' actions. Every change is written to the exchange file at once and applied at once.
//
// Giving a control a value counts as a change exactly when it alters what the control showed,
// and a change runs the control's action at once, whether the user made it or the opening
// sequence did. This class keeps what the controls show, decides, and calls out: the view to
// set the real controls, the engine, the panel and Faralon's current settings. Reads of the
// exchange file happen at the step that needs them. The window code creates one per dialog,
// calls Open() before showing the window, forwards the user's changes and calls Close() when
// the dialog closes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/exchange_file.h"
#include "psk_module/engine_calls.h"
#include "psk_module/setup_controls.h"

namespace tolmira::psk {

// Faralon's current settings that the dialog changes or reads.
enum class Setting { CenterFrequency, SearchRange, AfcLimit, SquelchLevel, PttMode, PortNumber, DisplayLight };

enum class SetupLabel { SR_Hz, AFC_Hz, SQ_Hz, CF_Hz, WasserfallAnzeige, DLLVersion };

// The dialog's controls. Called only when what a control shows is to change.
class SetupDialogView {
public:
    virtual ~SetupDialogView() = default;
    virtual void ShowBar(SetupBar bar, int32_t value) = 0;
    // The option standing for `value` selected (the others of the group deselected), or none.
    virtual void ShowOption(OptionGroup group, std::optional<int32_t> value) = 0;
    virtual void ShowStatusBox(bool ticked) = 0;
    virtual void ShowIntensity(int32_t value) = 0;  // the slider Wasserfallintensity
    virtual void ShowLabel(SetupLabel label, const std::string& text) = 0;
};

// What the dialog reaches outside itself, beside the engine and the exchange file.
class SetupDialogOutside {
public:
    virtual ~SetupDialogOutside() = default;
    virtual void PlaceMainWindow(int16_t code) = 0;
    virtual void ApplyStatusBarSetting() = 0;
    virtual void ArrangeMainWindow() = 0;
    // The receive frequency the engine last reported.
    virtual int32_t ReceiveFrequencyHz() = 0;
    // Faralon's current settings are module-wide: another dialog may have changed them.
    virtual int32_t CurrentSetting(Setting setting) = 0;
    virtual void ChangeSetting(Setting setting, int32_t value) = 0;
};

// What the controls show. A fresh dialog: bars 0, 0, 0 and 500, no option selected, the box
// unticked, the slider at 50.
struct SetupDialogState {
    std::array<int32_t, kSetupBarCount> bars{0, 0, 0, 500};
    std::array<std::optional<int32_t>, 3> options;  // by OptionGroup
    bool statusTicked = false;
    int32_t intensity = kIntensityFallback;

    int32_t Bar(SetupBar bar) const { return bars[static_cast<size_t>(bar)]; }
    std::optional<int32_t> Option(OptionGroup group) const { return options[static_cast<size_t>(group)]; }
};

class SetupDialogLogic {
public:
    SetupDialogLogic(ExchangeFile& exchange, EngineCalls& engine, SetupDialogOutside& outside, SetupDialogView& view);

    // The opening sequence up to the dialog being shown, which is the caller's.
    void Open();

    // A scroll bar's request; dragging the thumb changes nothing until it is let go.
    void Scroll(SetupBar bar, ScrollRequest request, int32_t thumbPosition = 0);
    // The user selected the option standing for `value`. Selecting the option already selected
    // is no change and runs nothing.
    void SelectOption(OptionGroup group, int32_t value);
    // The user ticked or unticked the status box; its new state.
    void StatusBoxClicked(bool ticked);
    // The slider after a mouse click on it (button pressed and released): its action runs.
    void IntensityClicked(int32_t value);
    // The slider moved by the keyboard: it shows the value, nothing runs.
    void IntensityMoved(int32_t value);

    // The closing step: the panel shown and topmost again. The caller then destroys the window.
    void Close();

    const SetupDialogState& State() const { return state_; }

private:
    int32_t Read(const char* keyName, int32_t fallback);
    void Write(const char* keyName, int32_t value);

    void SetStatusBox(bool ticked);
    void SetBar(SetupBar bar, int32_t value);
    void SetOption(OptionGroup group, std::optional<int32_t> value);
    void SetIntensity(int32_t value);

    void RunStatusBoxAction();
    void RunBarAction(SetupBar bar);
    void RunOptionAction(OptionGroup group);
    void RunIntensityAction();

    ExchangeFile& exchange_;
    EngineCalls& engine_;
    SetupDialogOutside& outside_;
    SetupDialogView& view_;
    SetupDialogState state_;
};

}  // namespace tolmira::psk
