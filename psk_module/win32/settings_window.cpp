// The settings dialog window. Each dialog keeps its state in a SetupWindow attached to the
// window: the platform-free SetupDialogLogic, which decides what every change does, and the two
// adapters through which the logic sets this window's controls and reaches the rest of Faralon.
//
// The options and the check box are plain (not automatic) buttons: they change their mark only
// when the logic says so, and a mark set by the logic sends no notification, so only the user's
// clicks run actions. The slider's action runs for a mouse click on it alone; its other moves
// only keep the logic told what it shows.
#include "psk_module/win32/settings_window.h"

#include <windowsx.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <span>

#include "common/win32/window_class.h"
#include "common/win32/window_procedure.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/setup_controls.h"
#include "psk_module/setup_dialog.h"
#include "psk_module/win32/faralon_module.h"
#include "psk_module/win32/main_window.h"
#include "psk_module/win32/screen_density.h"

namespace tolmira::psk {

namespace {

// Outer size of the whole window, caption and frame included, in 96-dpi pixels; Designed scales it
// like the controls.
constexpr int kOuterWidthPx = 374;
constexpr int kOuterHeightPx = 327;
// Shown by the tooltips over the two TipLabel controls, the search range and AFC labels.
constexpr char kSearchRangeTip[] = "Actual Search Range";

// Selects the window class and style in ClassAndStyle.
enum class Kind { GroupBox, Bar, Label, TipLabel, FirstOption, Option, Slider, CheckBox };

struct ControlDesign {
    int id;
    Kind kind;
    const char* text;  // null: the bar's range text or the logic's initial text
    int left, top, width, height;
};

// Client pixels at 96 dots per inch. Each group box comes before the controls it surrounds.
// The '&' marks the letter that is underlined and, with Alt, goes into that group; the caption
// reads as designed.
namespace sid = setup_id;
// Controls are created in this order, which is also their Tab order. The option ids of a group
// must be consecutive, starting at FirstOptionId and in OptionValues order, because OptionOf,
// ShowOption and MoveInOptionGroup compute ids by offset.
const ControlDesign kControls[] = {
    {sid::kSearchRangeText, Kind::GroupBox, "&Search Range", 7, 14, 92, 57},
    {sid::kSR, Kind::Bar, "", 14, 28, 15, 36},
    {sid::kSR_Hz, Kind::TipLabel, nullptr, 42, 35, 43, 22},
    {sid::kAFCText, Kind::GroupBox, "&AFC Limit", 7, 77, 92, 57},
    {sid::kAFC, Kind::Bar, "", 14, 91, 15, 36},
    {sid::kAFC_Hz, Kind::TipLabel, nullptr, 42, 98, 50, 22},
    {sid::kSquelchText, Kind::GroupBox, "S&quelch", 7, 140, 92, 57},
    {sid::kSquelch, Kind::Bar, "", 14, 154, 15, 36},
    {sid::kSQ_Hz, Kind::Label, nullptr, 42, 161, 36, 22},
    {sid::kCenterFrequenzText, Kind::GroupBox, "&Center Frequency", 7, 203, 106, 57},
    {sid::kCF, Kind::Bar, "", 14, 217, 15, 36},
    {sid::kCF_Hz, Kind::Label, nullptr, 35, 224, 71, 22},
    {sid::kPTTModeText, Kind::GroupBox, "PTT &Mode", 126, 14, 106, 99},
    {sid::kPTTNone, Kind::FirstOption, "none", 133, 28, 64, 15},
    {sid::kPTTRTS, Kind::Option, "RTS only", 133, 49, 71, 15},
    {sid::kPTTDTR, Kind::Option, "DTR only", 133, 70, 71, 15},
    {sid::kPTTRTSDTR, Kind::Option, "RTS and DTR", 133, 91, 92, 15},
    {sid::kCOMPortText, Kind::GroupBox, "PTT &Port", 126, 119, 106, 141},
    {sid::kCOM1, Kind::FirstOption, "COM1", 133, 140, 50, 15},
    {sid::kCOM1 + 1, Kind::Option, "COM2", 133, 154, 50, 15},
    {sid::kCOM1 + 2, Kind::Option, "COM3", 133, 168, 50, 15},
    {sid::kCOM1 + 3, Kind::Option, "COM4", 133, 182, 50, 15},
    {sid::kCOM1 + 4, Kind::Option, "COM5", 133, 196, 50, 15},
    {sid::kCOM1 + 5, Kind::Option, "COM6", 133, 210, 50, 15},
    {sid::kCOM1 + 6, Kind::Option, "COM7", 133, 224, 50, 15},
    {sid::kCOM1 + 7, Kind::Option, "COM8", 133, 238, 50, 15},
    {sid::kSoundcardText, Kind::GroupBox, "Soun&dcard", 245, 14, 120, 120},
    {sid::kSCAuto, Kind::FirstOption, "auto detect", 252, 28, 92, 15},
    {sid::kSCNull, Kind::Option, "Primary (0)", 252, 49, 92, 15},
    {sid::kSCEins, Kind::Option, "Secondary (1)", 252, 70, 92, 15},
    {sid::kSCZwei, Kind::Option, "Secondary (2)", 252, 91, 92, 15},
    {sid::kLabel1, Kind::Label, "(need restart)", 259, 112, 71, 15},
    {sid::kDisplayText, Kind::GroupBox, "&Waterfall intensity", 245, 147, 120, 57},
    {sid::kWasserfallintensity, Kind::Slider, "", 253, 171, 81, 25},
    {sid::kWasserfallAnzeige, Kind::Label, kIntensityInitialText, 337, 173, 23, 22},
    {sid::kStatusbalkenEinAus, Kind::CheckBox, "S&tatus on/off", 7, 273, 170, 17},
    {sid::kDLLVersion, Kind::Label, kVersionInitialText, 7, 294, 232, 15},
};

// Ties each bar of the logic to its scroll bar control and to the label showing its value.
struct BarControls {
    SetupBar bar;
    int barId;
    int labelId;
};
constexpr BarControls kBars[] = {
    {SetupBar::SR, sid::kSR, sid::kSR_Hz},
    {SetupBar::AFC, sid::kAFC, sid::kAFC_Hz},
    {SetupBar::Squelch, sid::kSquelch, sid::kSQ_Hz},
    {SetupBar::CF, sid::kCF, sid::kCF_Hz},
};

// Dereferences the find_if result unchecked, so every SetupBar passed here must be listed in
// kBars.
const BarControls& ControlsOf(SetupBar bar) {
    return *std::find_if(std::begin(kBars), std::end(kBars), [bar](const BarControls& c) { return c.bar == bar; });
}

// The order in which OptionOf tries the groups: the first group whose id range contains a control
// claims it.
constexpr OptionGroup kGroups[] = {OptionGroup::PttMode, OptionGroup::ComPort, OptionGroup::Card};

int FirstOptionId(OptionGroup group) {
    switch (group) {
        case OptionGroup::PttMode: return sid::kPTTNone;
        case OptionGroup::ComPort: return sid::kCOM1;
        case OptionGroup::Card: return sid::kSCAuto;
    }
    return 0;
}

struct OptionId {
    OptionGroup group;
    int32_t value;
};

// The control's offset from the group's first id is the index into that group's values. For
// example, kCOM1 + 3 gives index 3 and the ComPort value values[3], provided the PttMode range
// does not already contain that id.
std::optional<OptionId> OptionOf(int controlId) {
    for (OptionGroup group : kGroups) {
        const std::span<const int32_t> values = OptionValues(group);
        const int index = controlId - FirstOptionId(group);
        if (index >= 0 && index < static_cast<int>(values.size())) return OptionId{group, values[index]};
    }
    return std::nullopt;
}

int LabelId(SetupLabel label) {
    switch (label) {
        case SetupLabel::SR_Hz: return sid::kSR_Hz;
        case SetupLabel::AFC_Hz: return sid::kAFC_Hz;
        case SetupLabel::SQ_Hz: return sid::kSQ_Hz;
        case SetupLabel::CF_Hz: return sid::kCF_Hz;
        case SetupLabel::WasserfallAnzeige: return sid::kWasserfallAnzeige;
        case SetupLabel::DLLVersion: return sid::kDLLVersion;
    }
    return 0;
}

// Each scroll code becomes a request for the logic. Thumb dragging is passed on as well, and the
// logic decides what it does; codes not listed give nothing and are ignored.
std::optional<ScrollRequest> RequestOf(int scrollCode) {
    switch (scrollCode) {
        case SB_LINEUP: return ScrollRequest::ArrowUp;
        case SB_LINEDOWN: return ScrollRequest::ArrowDown;
        case SB_PAGEUP: return ScrollRequest::PageUp;
        case SB_PAGEDOWN: return ScrollRequest::PageDown;
        case SB_THUMBPOSITION: return ScrollRequest::ThumbReleased;
        case SB_THUMBTRACK: return ScrollRequest::ThumbDragging;
        case SB_TOP: return ScrollRequest::Top;
        case SB_BOTTOM: return ScrollRequest::Bottom;
    }
    return std::nullopt;  // SB_ENDSCROLL
}

// The logic's hand on this dialog's controls.
class SetupView final : public SetupDialogView {
public:
    explicit SetupView(HWND window) : window_(window) {}

    void ShowBar(SetupBar bar, int32_t value) override {
        SetScrollPos(Item(ControlsOf(bar).barId), SB_CTL, value, TRUE);
    }
    // An empty value matches no element, so it leaves every option unmarked and puts the tab stop
    // on the first option.
    void ShowOption(OptionGroup group, std::optional<int32_t> value) override {
        const std::span<const int32_t> values = OptionValues(group);
        const bool anySelected = std::find(values.begin(), values.end(), value) != values.end();
        for (size_t i = 0; i < values.size(); ++i) {
            HWND option = Item(FirstOptionId(group) + static_cast<int>(i));
            const bool selected = value == values[i];
            SendMessageA(option, BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
            // Tab goes into the group at its selected option, or at its first when none is.
            const bool tabStop = selected || (!anySelected && i == 0);
            // Only one option per group keeps WS_TABSTOP, so Tab enters the group at that option.
            const LONG style = GetWindowLongA(option, GWL_STYLE);
            SetWindowLongA(option, GWL_STYLE, tabStop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
        }
    }
    void ShowStatusBox(bool ticked) override {
        SendMessageA(Item(sid::kStatusbalkenEinAus), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // TBM_SETPOS does not send WM_HSCROLL, so showing a value does not report a move back to the
    // logic.
    void ShowIntensity(int32_t value) override {
        SendMessageA(Item(sid::kWasserfallintensity), TBM_SETPOS, TRUE, value);
    }
    void ShowLabel(SetupLabel label, const std::string& text) override {
        SetWindowTextA(Item(LabelId(label)), text.c_str());
    }

private:
    HWND Item(int id) const { return GetDlgItem(window_, id); }
    HWND window_;
};

// The panel and Faralon's current settings, shared by every open dialog.
class SetupOutside final : public SetupDialogOutside {
public:
    // Holds a reference, so the module must outlive the dialog.
    explicit SetupOutside(Faralon& module) : module_(module) {}

    void PlaceMainWindow(int16_t code) override { psk::PlaceMainWindow(module_, PlacementForCode(code)); }
    void ApplyStatusBarSetting() override { psk::ApplyStatusBarSetting(module_); }
    void ArrangeMainWindow() override { psk::ArrangeMainWindow(module_.panel); }
    int32_t ReceiveFrequencyHz() override { return module_.receiveFrequencyHz; }

    // Every Setting value has a case; 0 comes back only for a value outside the enum.
    int32_t CurrentSetting(Setting setting) override {
        const SoundcardSettings& s = module_.settings;
        switch (setting) {
            case Setting::CenterFrequency: return s.centerFrequency;
            case Setting::SearchRange: return s.searchRange;
            case Setting::AfcLimit: return s.afcLimit;
            case Setting::SquelchLevel: return s.squelchLevel;
            case Setting::PttMode: return s.pttMode;
            case Setting::PortNumber: return s.portNumber;
            case Setting::DisplayLight: return s.displayLight;
        }
        return 0;
    }
    // The logic hands over port numbers and intensities that fit 16 bits.
    void ChangeSetting(Setting setting, int32_t value) override {
        SoundcardSettings& s = module_.settings;
        switch (setting) {
            case Setting::CenterFrequency: s.centerFrequency = value; break;
            case Setting::SearchRange: s.searchRange = value; break;
            case Setting::AfcLimit: s.afcLimit = value; break;
            case Setting::SquelchLevel: s.squelchLevel = value; break;
            case Setting::PttMode: s.pttMode = value; break;
            case Setting::PortNumber: s.portNumber = static_cast<int16_t>(value); break;
            case Setting::DisplayLight: s.displayLight = static_cast<int16_t>(value); break;
        }
    }

private:
    Faralon& module_;
};

// view and outside are declared before logic, and members are constructed in declaration order, so
// both already exist when logic receives references to them. OnCreate allocates this object, and
// WM_NCDESTROY deletes it.
struct SetupWindow {
    SetupWindow(HWND dialog, Faralon& faralon)
        : module(faralon), window(dialog), view(dialog), outside(faralon),
          logic(faralon.exchange, faralon.engine, outside, view) {}

    Faralon& module;
    HWND window;
    SetupView view;
    SetupOutside outside;
    SetupDialogLogic logic;
    WNDPROC sliderProc = nullptr;  // the trackbar's own procedure, which ours wraps
    bool sliderPressed = false;    // the left button went down on the slider
    HWND focus = nullptr;          // the control that had the keyboard when the dialog was left
};

// Null before OnCreate attaches the state and after WM_NCDESTROY detaches it.
SetupWindow* StateOf(HWND dialog) {
    return AttachedState<SetupWindow>(dialog);
}

HWND Item(const SetupWindow& state, int id) {
    return GetDlgItem(state.window, id);
}

int32_t SliderPosition(const SetupWindow& state) {
    return static_cast<int32_t>(SendMessageA(Item(state, sid::kWasserfallintensity), TBM_GETPOS, 0, 0));
}

// A click is the left button pressed on the slider and released over it.
LRESULT CALLBACK SliderWindowProc(HWND slider, UINT message, WPARAM wParam, LPARAM lParam) {
    // The subclass is installed in CreateControls after AttachState, so the dialog, the slider's
    // parent, already has its state here.
    SetupWindow& state = *StateOf(GetParent(slider));
    if (message == WM_LBUTTONDOWN) state.sliderPressed = true;
    // The trackbar handles the message first, so on a button-up the thumb has already moved, and
    // SliderPosition reads where it ended.
    LRESULT result = CallWindowProcA(state.sliderProc, slider, message, wParam, lParam);
    if (message == WM_LBUTTONUP) {
        RECT client{};
        GetClientRect(slider, &client);
        POINT pointer{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // The release point is in client coordinates. A release outside the slider, or one without
        // a press on it first, is not a click, and the flag is reset either way.
        const bool clicked = state.sliderPressed && PtInRect(&client, pointer);
        state.sliderPressed = false;
        if (clicked) state.logic.IntensityClicked(SliderPosition(state));
    }
    return result;
}

// WS_GROUP starts a new group for the dialog manager's Tab and arrow keys at each group box, bar,
// first option, slider and check box.
std::pair<const char*, DWORD> ClassAndStyle(Kind kind) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    switch (kind) {
        case Kind::GroupBox: return {"BUTTON", kChild | BS_GROUPBOX | WS_GROUP};
        case Kind::Bar: return {"SCROLLBAR", kChild | SBS_VERT | WS_GROUP | WS_TABSTOP};
        case Kind::Label: return {"STATIC", kChild | SS_LEFT};
        // Tooltips see the mouse only over a label that does not let it through.
        case Kind::TipLabel: return {"STATIC", kChild | SS_LEFT | SS_NOTIFY};
        case Kind::FirstOption: return {"BUTTON", kChild | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP};
        // Without WS_TABSTOP here; ShowOption gives the tab stop to one option per group at run
        // time.
        case Kind::Option: return {"BUTTON", kChild | BS_RADIOBUTTON};
        case Kind::Slider: return {TRACKBAR_CLASSA, kChild | TBS_HORZ | TBS_NOTICKS | WS_GROUP | WS_TABSTOP};
        case Kind::CheckBox: return {"BUTTON", kChild | BS_CHECKBOX | WS_GROUP | WS_TABSTOP};
    }
    return {"STATIC", kChild};
}

// Null text falls back to the range text of the bar whose label this is, as for kSR_Hz or kSQ_Hz;
// a control that is neither a bar's label nor given text starts empty.
const char* InitialText(const ControlDesign& design) {
    if (design.text) return design.text;
    for (const BarControls& bar : kBars) {
        if (bar.labelId == design.id) return RuleOf(bar.bar).rangeText;
    }
    return "";
}

// TTF_IDISHWND makes uId the label's window handle, and TTF_SUBCLASS lets the tooltip see the
// mouse messages of that label itself.
void AddTooltip(const SetupWindow& state, HWND tooltips, int controlId) {
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = state.window;
    tool.uId = reinterpret_cast<UINT_PTR>(Item(state, controlId));
    tool.lpszText = const_cast<char*>(kSearchRangeTip);
    SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

// The sequence is: every control from kControls, then the bars' ranges and starting positions,
// then the slider's range, steps, position and procedure, and last the tooltips.
void CreateControls(SetupWindow& state) {
    HINSTANCE instance = state.module.instance;
    // A stock font, shared by every control and not deleted when the dialog goes.
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const ControlDesign& design : kControls) {
        const auto [className, style] = ClassAndStyle(design.kind);
        // The design id goes in the menu slot, as it does for any child window; this is how
        // GetDlgItem and WM_COMMAND find the control.
        HWND control = CreateWindowExA(0, className, InitialText(design), style, Designed(design.left),
                                       Designed(design.top), Designed(design.width), Designed(design.height),
                                       state.window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The range is set without a redraw and the position with one, so each bar repaints once.
    for (const ScrollBarRule& rule : SetupBarRules()) {
        HWND bar = Item(state, ControlsOf(rule.bar).barId);
        SetScrollRange(bar, SB_CTL, rule.min, rule.max, FALSE);
        SetScrollPos(bar, SB_CTL, rule.initial, TRUE);
    }
    HWND slider = Item(state, sid::kWasserfallintensity);
    SendMessageA(slider, TBM_SETRANGEMIN, FALSE, kIntensityMin);
    SendMessageA(slider, TBM_SETRANGEMAX, FALSE, kIntensityMax);
    SendMessageA(slider, TBM_SETLINESIZE, 0, kIntensityArrowStep);
    SendMessageA(slider, TBM_SETPAGESIZE, 0, kIntensityPageStep);
    SendMessageA(slider, TBM_SETPOS, TRUE, state.logic.State().intensity);
    // Keeps the trackbar's own procedure, which SliderWindowProc forwards every message to.
    state.sliderProc = ReplaceWindowProcedure(slider, SliderWindowProc);

    // Owned by the dialog, so it goes with it.
    HWND tooltips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                    state.window, nullptr, instance, nullptr);
    AddTooltip(state, tooltips, sid::kSR_Hz);
    AddTooltip(state, tooltips, sid::kAFC_Hz);
}

// The state is attached before any control exists, so messages sent to this window while its
// controls are being created already find it.
void OnCreate(HWND dialog, Faralon& module) {
    auto* state = new SetupWindow(dialog, module);
    AttachState(dialog, state);
    CreateControls(*state);
}

// Arrow and page steps, and the thumb once it is let go; dragging changes nothing yet.
void OnVerticalScroll(SetupWindow& state, HWND bar, int scrollCode, int thumbPosition) {
    // A scroll bar control sends WM_VSCROLL with its own handle, and the id of that handle finds
    // the bar's entry in kBars.
    const int barId = GetDlgCtrlID(bar);
    const auto controls = std::find_if(std::begin(kBars), std::end(kBars),
                                       [barId](const BarControls& c) { return c.barId == barId; });
    const std::optional<ScrollRequest> request = RequestOf(scrollCode);
    if (controls == std::end(kBars) || !request) return;
    // thumbPosition comes from the high word of wParam, so it holds 16 bits and is meaningful only
    // for the thumb codes.
    state.logic.Scroll(controls->bar, *request, thumbPosition);
}

// Keyboard moves of the slider and the moves of a click before its button is let go.
void OnHorizontalScroll(SetupWindow& state, HWND control) {
    if (control == Item(state, sid::kWasserfallintensity)) state.logic.IntensityMoved(SliderPosition(state));
}

// Only BN_CLICKED notifications act; other button notifications are ignored.
void OnCommand(SetupWindow& state, int controlId, int code) {
    if (code != BN_CLICKED) return;
    if (controlId == sid::kStatusbalkenEinAus) {
        // The check box does not toggle itself, so the logic is given the opposite of its own
        // state, not the control's mark.
        state.logic.StatusBoxClicked(!state.logic.State().statusTicked);
    } else if (const std::optional<OptionId> option = OptionOf(controlId)) {
        state.logic.SelectOption(option->group, option->value);
    }
}

// The dialog manager's request for the next (wParam 0) or previous control in Tab order, or
// (lParam not 0) for the control wParam names.
void OnNextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    // This window uses DefWindowProcA, not a dialog procedure, so nothing else would handle
    // WM_NEXTDLGCTL. The third argument asks for the previous control when wParam is not 0.
    HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    if (target) SetFocus(target);
}

// The keyboard comes back to the control that had it, or to the first one in Tab order.
void OnActivate(SetupWindow& state, WORD activation) {
    if (activation == WA_INACTIVE) {
        HWND focus = GetFocus();
        // Only a focus inside this dialog is stored; a focus in another window is not.
        if (focus && IsChild(state.window, focus)) state.focus = focus;
        return;
    }
    // IsWindow covers a stored control that no longer exists; the first Tab item is used then, and
    // also when nothing was stored.
    HWND target =
        state.focus && IsWindow(state.focus) ? state.focus : GetNextDlgTabItem(state.window, nullptr, FALSE);
    if (target) SetFocus(target);
}

// An arrow key on an option selects the next or the previous option of its group, round the
// end, as a click on it would.
bool MoveInOptionGroup(const MSG& message) {
    // Only key presses count; key releases and characters go on to IsDialogMessageA.
    if (message.message != WM_KEYDOWN) return false;
    const int step = message.wParam == VK_DOWN || message.wParam == VK_RIGHT ? 1
                     : message.wParam == VK_UP || message.wParam == VK_LEFT  ? -1
                                                                              : 0;
    const std::optional<OptionId> option = OptionOf(GetDlgCtrlID(message.hwnd));
    if (step == 0 || !option) return false;
    const int first = FirstOptionId(option->group);
    const int count = static_cast<int>(OptionValues(option->group).size());
    // Adding count keeps the left operand non-negative for a step of -1. With four options, Up on
    // the first gives (0 - 1 + 4) % 4 = 3, the last, and Down on the last gives (3 + 1 + 4) % 4 =
    // 0.
    const int index = (GetDlgCtrlID(message.hwnd) - first + step + count) % count;
    HWND next = GetDlgItem(GetParent(message.hwnd), first + index);
    SetFocus(next);
    // BM_CLICK produces BN_CLICKED through WM_COMMAND, so OnCommand runs SelectOption as for a
    // mouse click. Returning true keeps the key from IsDialogMessageA.
    SendMessageA(next, BM_CLICK, 0, 0);
    return true;
}

// Erasing a handle that is not listed changes nothing, so both WM_DESTROY and CloseSettingsDialog
// may call this.
void Forget(Faralon& module, HWND dialog) {
    std::erase(module.setupDialogs, dialog);
}

LRESULT CALLBACK SettingsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SetupWindow* state = StateOf(window);
    // Only asked once the state exists; when AnswerSessionEnd answers the message, its answer is
    // returned and the switch is skipped.
    if (LRESULT answer = 0; state && AnswerSessionEnd(state->module, message, wParam, answer)) return answer;
    switch (message) {
        case WM_CREATE:
            // The state is still null here; the module comes from the last CreateWindowExA
            // argument in OpenSettingsDialog.
            OnCreate(window, *CreationParameter<Faralon>(lParam));
            return 0;
        case WM_VSCROLL:
            // The null checks let messages that come before WM_CREATE or after WM_NCDESTROY
            // through without any state.
            if (state) OnVerticalScroll(*state, reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_HSCROLL:
            if (state) OnHorizontalScroll(*state, reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_COMMAND:
            if (state) OnCommand(*state, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NEXTDLGCTL:
            OnNextControl(window, wParam, lParam);
            return 0;
        case WM_ACTIVATE:
            if (state) OnActivate(*state, LOWORD(wParam));
            return 0;
        case WM_CLOSE:
            // Closing goes through CloseSettingsDialog so the logic's Close runs before the window
            // is destroyed.
            CloseSettingsDialog(window);
            return 0;
        case WM_DESTROY:
            // Also covers a dialog destroyed without CloseSettingsDialog, such as when its window
            // is destroyed from outside.
            if (state) Forget(state->module, window);
            return 0;
        case WM_NCDESTROY:
            // WM_NCDESTROY is the last message a window gets. Detaching first means nothing
            // afterwards finds a deleted state.
            AttachState<SetupWindow>(window, nullptr);
            delete state;
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Each call opens one more dialog with no owner window; every open dialog is listed in
// module.setupDialogs.
void OpenSettingsDialog(Faralon& module) {
    RegisterWindowClass(module.instance, kSetupClass, SettingsWindowProc, COLOR_BTNFACE, IDC_ARROW);
    HWND dialog = CreateWindowExA(0, kSetupClass, kSetupTitle,
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, Designed(kOuterWidthPx), Designed(kOuterHeightPx), nullptr, nullptr,
                                  module.instance, &module);
    // A window without attached state was not set up by OnCreate and is destroyed again.
    SetupWindow* state = dialog ? StateOf(dialog) : nullptr;
    if (!state) {
        if (dialog) DestroyWindow(dialog);
        return;
    }
    // Listed from here on, so IsSettingsDialogMessage routes this dialog's keyboard messages.
    module.setupDialogs.push_back(dialog);
    // Hidden until its controls show the stored settings and their actions have run.
    state->logic.Open();
    ShowWindow(dialog, SW_SHOWNORMAL);
}

// The first listed dialog that the message's window is or contains decides. The option-group arrow
// keys are tried before the dialog manager's own handling.
bool IsSettingsDialogMessage(const std::vector<HWND>& dialogs, MSG& message) {
    for (HWND dialog : dialogs) {
        if (message.hwnd != dialog && !IsChild(dialog, message.hwnd)) continue;
        return MoveInOptionGroup(message) || IsDialogMessageA(dialog, &message);
    }
    return false;
}

void CloseSettingsDialog(HWND dialog) {
    SetupWindow* state = StateOf(dialog);
    if (state) {
        // The logic is closed while the window and its controls still exist; the later WM_DESTROY
        // then finds the handle already forgotten.
        state->logic.Close();
        Forget(state->module, dialog);
    }
    DestroyWindow(dialog);
}

}  // namespace tolmira::psk
