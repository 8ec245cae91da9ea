// The settings dialog "PSK31 - Tolmira Setup" seen from outside: what opening it writes and sends
// to the engine, what its controls show, what the user's changes do, and how dialogs close.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "common/pskcore_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/support/test_names.h"
#include "tests/system/support/faralon_fixture.h"
#include "tests/system/support/window_watch.h"

namespace tolmira::testing {
namespace {

namespace id = psk::id;
namespace sid = psk::setup_id;

// The dialog's sixteen option buttons in one order: four PTT modes, COM1 to COM8 as kCOM1 plus 0
// to 7, and four sound-card choices. CheckedOptions lists the checked ones in this order.
constexpr int kOptionIds[] = {sid::kPTTNone, sid::kPTTRTS,    sid::kPTTDTR,     sid::kPTTRTSDTR,  sid::kCOM1,
                              sid::kCOM1 + 1, sid::kCOM1 + 2, sid::kCOM1 + 3,   sid::kCOM1 + 4,   sid::kCOM1 + 5,
                              sid::kCOM1 + 6, sid::kCOM1 + 7, sid::kSCAuto,     sid::kSCNull,     sid::kSCEins,
                              sid::kSCZwei};

// Fixture for the settings dialog. It finds the dialogs by title among Faralon's top-level
// windows, reads the exchange file's keys and drives the controls with synchronous messages.
class FaralonSetupTest : public FaralonTest {
protected:
    LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        DWORD_PTR result = 0;
        // SMTO_ABORTIFHUNG with 5 s turns a hung Faralon into a failed expectation instead of a
        // blocked test. On failure the result stays 0.
        EXPECT_TRUE(SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result));
        return static_cast<LRESULT>(result);
    }
    std::vector<HWND> Dialogs() {
        std::vector<HWND> found;
        for (HWND window : module_.Process().TopLevelWindows()) {
            if (host::WindowTitle(window) == psk::kSetupTitle) found.push_back(window);
        }
        return found;
    }
    // Opens one more dialog and waits until it is shown: its opening sequence has then run.
    HWND OpenDialog() {
        // The dialogs already open are recorded first, so the new one is the visible dialog
        // missing from this list. If several appear, the last one found is kept.
        std::vector<HWND> before = Dialogs();
        Post(host::kOpenSetup);
        HWND opened = nullptr;
        host::WaitUntil(
            [&] {
                for (HWND dialog : Dialogs()) {
                    if (std::find(before.begin(), before.end(), dialog) == before.end() && IsWindowVisible(dialog)) {
                        opened = dialog;
                    }
                }
                return opened != nullptr;
            },
            kTimeoutMs);
        // On timeout this returns nullptr, and callers ASSERT_NE on it before using it.
        EXPECT_NE(opened, nullptr) << "no new settings dialog shown";
        return opened;
    }
    // The engine calls after the first `count` of the log.
    std::string Setting(const char* key) {
        // "(none)" as the default lets a test tell a key that was never written from any value
        // that the dialog writes.
        return module_.Exchange().ReadIniString("PSK31-SOUNDCARD", key, "(none)");
    }
    bool Checked(HWND dialog, int controlId) {
        // BM_GETCHECK can also return BST_INDETERMINATE, which this counts as unchecked.
        return Send(host::Control(dialog, controlId), BM_GETCHECK) == BST_CHECKED;
    }
    std::vector<int> CheckedOptions(HWND dialog) {
        std::vector<int> checked;
        for (int option : kOptionIds) {
            if (Checked(dialog, option)) checked.push_back(option);
        }
        return checked;
    }
    // SB_CTL reads the position of the scroll bar control itself rather than a window's own bar.
    int BarPosition(HWND dialog, int barId) { return GetScrollPos(host::Control(dialog, barId), SB_CTL); }
    int SliderPosition(HWND dialog) {
        return static_cast<int>(Send(host::Control(dialog, sid::kWasserfallintensity), TBM_GETPOS));
    }
    // Sends WM_VSCROLL to the dialog with the bar's handle in lParam, as a scroll bar control
    // notifies its parent. The position word matters only for SB_THUMBTRACK and SB_THUMBPOSITION.
    void Scroll(HWND dialog, int barId, WORD code, WORD position = 0) {
        Send(dialog, WM_VSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(host::Control(dialog, barId)));
    }
    // BM_CLICK is sent and not posted, so the dialog has handled the click before Click returns.
    // Tests read the settings right after it.
    void Click(HWND dialog, int controlId) { Send(host::Control(dialog, controlId), BM_CLICK); }
    // Height of a control of the panel, not of the dialog.
    int Height(int controlId) {
        RECT rect = host::ControlRect(panel_, controlId);
        return rect.bottom - rect.top;
    }
};

struct LabelText {
    int id;
    const char* text;
};

// Each failure names the control id, because several labels can share a text.
void ExpectLabels(HWND dialog, const std::vector<LabelText>& labels) {
    for (const LabelText& label : labels) {
        EXPECT_EQ(host::ControlText(dialog, label.id), label.text) << "label " << label.id;
    }
}

TEST_F(FaralonSetupTest, OpeningWithNoKeysWritesTheDefaultsBackAndConfiguresTheEngineAgain) {
    StartRunning();
    // The receive frequency reported to the panel becomes the first argument of fnSetRXFrequency
    // below.
    ReportReceiveFrequency(1500);
    RECT designedScope = host::ControlRect(panel_, id::kScope);
    // The log length now, so that CallsSince returns only the calls that opening the dialog made.
    size_t mark = engine_.Calls().size();

    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);

    // With no keys stored, opening writes each default back, except the waterfall intensity, which
    // stays absent.
    const std::pair<const char*, const char*> keys[] = {
        {"STATUSBAR", "1"},   {"SEARCHRANCH", "25"}, {"AFCLIMIT", "50"}, {"SQUELCH", "50"},
        {"CENTERFREQUENCY", "1500"}, {"PTTMODE", "0"}, {"PORTNUMBER", "1"}, {"CARD", "-1"},
        {"DISPLAYLIGHT", "(none)"},
    };
    for (const auto& [key, value] : keys) EXPECT_EQ(Setting(key), value) << key;

    // A search range of 25 goes into fnSetRXFrequency together with the reported 1500. Port 1 with
    // PTT mode 0 is set twice, and the version is read last.
    std::vector<std::string> expected = {"fnSetRXFrequency 1500 25 0", "fnSetAFCLimit 50 0",
                                         "fnSetSquelchThreshold 50 1 0", "fnSetComPort 1 0", "fnSetComPort 1 0",
                                         "fnGetDLLVersion"};
    EXPECT_EQ(CallsSince(mark), expected);

    // The Hz labels carry a leading space, while the squelch label is a bare number.
    ExpectLabels(dialog, {{sid::kSR_Hz, " 25 Hz"},
                          {sid::kAFC_Hz, " 50 Hz"},
                          {sid::kSQ_Hz, "50"},
                          {sid::kCF_Hz, " 1500 Hz"},
                          {sid::kWasserfallAnzeige, " 50"},
                          {sid::kDLLVersion, "PSKCore.dll Version:  1.16"},
                          {sid::kLabel1, "(need restart)"},
                          {sid::kStatusbalkenEinAus, "S&tatus on/off"},
                          {sid::kCOM1 + 7, "COM8"}});
    // The defaults select PTT none, COM1 and automatic sound card, one option per group.
    EXPECT_EQ(CheckedOptions(dialog), (std::vector<int>{sid::kPTTNone, sid::kCOM1, sid::kSCAuto}));
    EXPECT_TRUE(Checked(dialog, sid::kStatusbalkenEinAus));
    EXPECT_EQ(BarPosition(dialog, sid::kSR), 25);
    EXPECT_EQ(BarPosition(dialog, sid::kAFC), 50);
    EXPECT_EQ(BarPosition(dialog, sid::kSquelch), 50);
    EXPECT_EQ(BarPosition(dialog, sid::kCF), 1500);
    EXPECT_EQ(SliderPosition(dialog), 50);

    // The status bar shown 16 pixels high and the panel laid out for a 350 x 300 window.
    EXPECT_TRUE(IsWindowVisible(host::Control(panel_, id::kStatusBar)));
    EXPECT_EQ(Height(id::kStatusBar), 16);
    RECT scope = host::ControlRect(panel_, id::kScope);
    EXPECT_NE(scope.top, designedScope.top);
    EXPECT_EQ(scope.top, 0);
    EXPECT_EQ(scope.right, 350);
    // 284 is 300 less the 16-pixel status bar. The scope takes 70 % of it, so 0.7 × 284 = 198.8,
    // and the bottom is at about 199.
    EXPECT_NEAR(scope.bottom, 0.7 * 284, 1.0);

    host::WindowState panel = host::Inspect(panel_);
    EXPECT_TRUE(panel.visible);
    EXPECT_FALSE(panel.topmost);
    host::WindowState shown = host::Inspect(dialog);
    // Outer size, frame and caption included.
    EXPECT_EQ(shown.rect.right - shown.rect.left, 374);
    EXPECT_EQ(shown.rect.bottom - shown.rect.top, 327);
}

struct DesignedControl {
    int id;
    const char* className;
    const char* text;
    // The RECT is reused: right holds the width and bottom holds the height.
    RECT place;  // left, top, width, height in the dialog's client pixels
};

// A sample of the designed places, captions (the '&' before the underlined letter, which does not
// show) and kinds, with the bars' ranges and the slider's
// range and steps as the platform reports them.
TEST_F(FaralonSetupTest, ControlsStandAtTheirDesignedPlacesWithTheirRangesAndSteps) {
    // Values equal to the bars' first values leave the labels showing their range texts, such as
    // "0-50", which the table below expects.
    PutSetting("SEARCHRANCH", "0");
    PutSetting("CENTERFREQUENCY", "500");
    StartRunning();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);

    const DesignedControl controls[] = {
        {sid::kSearchRangeText, "Button", "&Search Range", {7, 14, 92, 57}},
        {sid::kSR, "ScrollBar", "", {14, 28, 15, 36}},
        {sid::kSR_Hz, "Static", "0-50", {42, 35, 43, 22}},
        {sid::kAFC_Hz, "Static", " 50 Hz", {42, 98, 50, 22}},
        {sid::kCenterFrequenzText, "Button", "&Center Frequency", {7, 203, 106, 57}},
        {sid::kCF, "ScrollBar", "", {14, 217, 15, 36}},
        {sid::kCF_Hz, "Static", "100-3500Hz", {35, 224, 71, 22}},
        {sid::kPTTRTSDTR, "Button", "RTS and DTR", {133, 91, 92, 15}},
        {sid::kCOMPortText, "Button", "PTT &Port", {126, 119, 106, 141}},
        {sid::kCOM1 + 7, "Button", "COM8", {133, 238, 50, 15}},
        {sid::kSCEins, "Button", "Secondary (1)", {252, 70, 92, 15}},
        {sid::kLabel1, "Static", "(need restart)", {259, 112, 71, 15}},
        {sid::kDisplayText, "Button", "&Waterfall intensity", {245, 147, 120, 57}},
        {sid::kWasserfallintensity, "msctls_trackbar32", "", {253, 171, 81, 25}},
        {sid::kWasserfallAnzeige, "Static", " 50", {337, 173, 23, 22}},
        {sid::kStatusbalkenEinAus, "Button", "S&tatus on/off", {7, 273, 170, 17}},
        {sid::kDLLVersion, "Static", "PSKCore.dll Version:  1.16", {7, 294, 232, 15}},
    };
    // SCOPED_TRACE tags each failure with the control's caption.
    for (const DesignedControl& c : controls) {
        SCOPED_TRACE(c.text);
        HWND control = host::Control(dialog, c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(host::Inspect(control).className, c.className);
        EXPECT_EQ(host::WindowText(control), c.text);
        RECT rect = host::ControlRect(dialog, c.id);
        // The rect is in the dialog's client pixels. The table's right and bottom are compared
        // with the width and height.
        EXPECT_EQ(rect.left, c.place.left);
        EXPECT_EQ(rect.top, c.place.top);
        EXPECT_EQ(rect.right - rect.left, c.place.right);
        EXPECT_EQ(rect.bottom - rect.top, c.place.bottom);
    }

    // Vertical bars whose top end is the lowest value.
    const int bars[][3] = {{sid::kSR, 0, 50}, {sid::kAFC, 0, 1000}, {sid::kSquelch, 0, 99}, {sid::kCF, 100, 3500}};
    for (const auto& [bar, low, high] : bars) {
        HWND control = host::Control(dialog, bar);
        // On a vertical bar the lowest value is at the top end.
        EXPECT_TRUE(GetWindowLongA(control, GWL_STYLE) & SBS_VERT);
        int min = -1, max = -1;
        GetScrollRange(control, SB_CTL, &min, &max);
        EXPECT_EQ(min, low);
        EXPECT_EQ(max, high);
    }
    HWND slider = host::Control(dialog, sid::kWasserfallintensity);
    // The slider runs from 10 to 100. An arrow key moves it by 1 and a page step by 5.
    EXPECT_EQ(Send(slider, TBM_GETRANGEMIN), 10);
    EXPECT_EQ(Send(slider, TBM_GETRANGEMAX), 100);
    EXPECT_EQ(Send(slider, TBM_GETLINESIZE), 1);
    EXPECT_EQ(Send(slider, TBM_GETPAGESIZE), 5);

    // A resizable window with a minimize box but no maximize box, owned by nobody.
    LONG style = GetWindowLongA(dialog, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    // No owner means the dialog does not follow the panel when it is minimized or closed.
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);

    // One tooltip window, owned by the dialog, with the two search-range labels as its tools.
    int tools = 0;
    // Tooltip windows are top-level windows of the process. The tools of every tooltip owned by
    // the dialog are added up, and two are expected.
    for (HWND window : module_.Process().TopLevelWindows()) {
        if (host::Inspect(window).className == TOOLTIPS_CLASSA && GetWindow(window, GW_OWNER) == dialog) {
            tools += static_cast<int>(Send(window, TTM_GETTOOLCOUNT));
        }
    }
    EXPECT_EQ(tools, 2);
}

TEST_F(FaralonSetupTest, StoredValuesEqualToTheBarsFirstValuesRunNothing) {
    // Written in forms the dialog would never write, so that any write back shows.
    PutSetting("SEARCHRANCH", "000");
    PutSetting("AFCLIMIT", "00");
    PutSetting("SQUELCH", "0");
    PutSetting("CENTERFREQUENCY", "0500");
    StartRunning();
    ReportReceiveFrequency(1500);
    size_t mark = engine_.Calls().size();

    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Only the port and version calls remain. The center frequency never produces an engine call
    // when the dialog opens.
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"fnSetComPort 1 0", "fnSetComPort 1 0", "fnGetDLLVersion"}));
    EXPECT_EQ(Setting("SEARCHRANCH"), "000");
    EXPECT_EQ(Setting("AFCLIMIT"), "00");
    EXPECT_EQ(Setting("SQUELCH"), "0");
    EXPECT_EQ(Setting("CENTERFREQUENCY"), "0500");
    ExpectLabels(dialog, {{sid::kSR_Hz, "0-50"}, {sid::kAFC_Hz, "0-1000Hz"}, {sid::kSQ_Hz, "0-99"},
                          {sid::kCF_Hz, "100-3500Hz"}});
    EXPECT_EQ(BarPosition(dialog, sid::kSR), 0);
    // The center-frequency bar stands at 500 although its range starts at 100.
    EXPECT_EQ(BarPosition(dialog, sid::kCF), 500);
}

struct OutOfRangeCase {
    const char* name;
    // The four arrays follow the same key order. "shown" gives the bar positions and "fileAfter"
    // the stored text after opening.
    const char* stored[4];  // SEARCHRANCH, AFCLIMIT, SQUELCH, CENTERFREQUENCY
    int shown[4];
    const char* fileAfter[4];
    const char* labels[4];  // SR_Hz, AFC_Hz, SQ_Hz, CF_Hz
    std::vector<std::string> calls;
};

class OutOfRangeTest : public FaralonSetupTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

// A value outside a bar's range stands at the nearer end; then it is a change only when that
// end differs from what the bar showed.
TEST_P(OutOfRangeTest, StandsAtTheNearerEndAndRunsTheChangeRule) {
    const OutOfRangeCase& c = GetParam();
    const char* keys[] = {"SEARCHRANCH", "AFCLIMIT", "SQUELCH", "CENTERFREQUENCY"};
    const int bars[] = {sid::kSR, sid::kAFC, sid::kSquelch, sid::kCF};
    const int labels[] = {sid::kSR_Hz, sid::kAFC_Hz, sid::kSQ_Hz, sid::kCF_Hz};
    for (int i = 0; i < 4; ++i) PutSetting(keys[i], c.stored[i]);
    // With version 120 the dialog shows "1.2", compared with "1.16" in the default case.
    engine_.SetVersion(120);
    StartRunning();
    ReportReceiveFrequency(1500);
    size_t mark = engine_.Calls().size();

    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(BarPosition(dialog, bars[i]), c.shown[i]);
        EXPECT_EQ(Setting(keys[i]), c.fileAfter[i]);
        EXPECT_EQ(host::ControlText(dialog, labels[i]), c.labels[i]);
    }
    EXPECT_EQ(CallsSince(mark), c.calls);
    EXPECT_EQ(host::ControlText(dialog, sid::kDLLVersion), "PSKCore.dll Version:  1.2");
}

// "Above": every value is clamped to its bar's maximum, written back, and sent to the engine with
// the reported 1500. "Below": search range, AFC and squelch clamp to 0, their bars' first values,
// so the file keeps "-5", "-1" and "-3" and no call follows. Center frequency 50 clamps to 100,
// which differs from the bar's first value 500, so "100" is written. The last lambda names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Faralon, OutOfRangeTest,
    ::testing::Values(
        OutOfRangeCase{"Above",
                       {"80", "1200", "150", "5000"},
                       {50, 1000, 99, 3500},
                       {"50", "1000", "99", "3500"},
                       {" 50 Hz", " 1000 Hz", "99", " 3500 Hz"},
                       {"fnSetRXFrequency 1500 50 0", "fnSetAFCLimit 1000 0", "fnSetSquelchThreshold 99 1 0",
                        "fnSetComPort 1 0", "fnSetComPort 1 0", "fnGetDLLVersion"}},
        OutOfRangeCase{"Below",
                       {"-5", "-1", "-3", "50"},
                       {0, 0, 0, 100},
                       {"-5", "-1", "-3", "100"},
                       {"0-50", "0-1000Hz", "0-99", " 100 Hz"},
                       {"fnSetComPort 1 0", "fnSetComPort 1 0", "fnGetDLLVersion"}}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& param) { return std::string(param.param.name); });

TEST_F(FaralonSetupTest, IntensityOutsideItsRangeShowsFiftyAndIsNotWrittenBack) {
    // 5 lies below the slider's minimum of 10.
    PutSetting("DISPLAYLIGHT", "5");
    StartRunning();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SliderPosition(dialog), 50);
    EXPECT_EQ(host::ControlText(dialog, sid::kWasserfallAnzeige), " 50");
    EXPECT_EQ(Setting("DISPLAYLIGHT"), "5");
}

TEST_F(FaralonSetupTest, PortWithoutAnOptionSelectsNoneAndStillReachesTheEngine) {
    // Port 9 has no option (only COM1 to COM8 exist), and PTT mode 3 is RTS and DTR.
    PutSetting("PORTNUMBER", "9");
    PutSetting("PTTMODE", "3");
    StartRunning();
    size_t mark = engine_.Calls().size();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CheckedOptions(dialog), (std::vector<int>{sid::kPTTRTSDTR, sid::kSCAuto}));
    std::vector<std::string> ports;
    for (const std::string& call : CallsSince(mark)) {
        if (call.rfind("fnSetComPort", 0) == 0) ports.push_back(call);
    }
    // There is one fnSetComPort, with the stored port and mode, where port 1 produced two in the
    // opening test.
    EXPECT_EQ(ports, (std::vector<std::string>{"fnSetComPort 9 3"}));
    EXPECT_EQ(Setting("PORTNUMBER"), "9");
    EXPECT_EQ(Setting("PTTMODE"), "3");
}

// The stored STATUSBAR text, then whether the panel's status bar shows and its height.
struct StatusBarCase {
    const char* stored;
    bool barVisible;
    int barHeight;
};

class StatusBarOtherThanOneTest : public FaralonSetupTest, public ::testing::WithParamInterface<StatusBarCase> {};

TEST_P(StatusBarOtherThanOneTest, LeavesTheBoxUntickedWritesNothingAndKeepsThePanelAsItWas) {
    PutSetting("STATUSBAR", GetParam().stored);
    StartRunning();
    RECT designedScope = host::ControlRect(panel_, id::kScope);
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Checked(dialog, sid::kStatusbalkenEinAus));
    EXPECT_EQ(Setting("STATUSBAR"), GetParam().stored);
    EXPECT_EQ(IsWindowVisible(host::Control(panel_, id::kStatusBar)) != FALSE, GetParam().barVisible);
    EXPECT_EQ(Height(id::kStatusBar), GetParam().barHeight);
    RECT scope = host::ControlRect(panel_, id::kScope);
    EXPECT_EQ(scope.top, designedScope.top) << "the panel was re-arranged";
    EXPECT_EQ(scope.bottom, designedScope.bottom);
    EXPECT_TRUE(module_.Process().Running());
}

// Only "1" ticks the box. With "00" the bar stays hidden at height 0. With "2" it shows at 17
// pixels, unlike the 16 pixels the box sets. In neither case is the panel laid out again.
INSTANTIATE_TEST_SUITE_P(Faralon, StatusBarOtherThanOneTest,
                         ::testing::Values(StatusBarCase{"00", false, 0}, StatusBarCase{"2", true, 17}),
                         [](const ::testing::TestParamInfo<StatusBarCase>& param) {
                             // NamePart turns the stored text into part of the test name.
                             return "Stored" + NamePart(param.param.stored);
                         });

// Maps each bar to the label that shows its value. Every other id, including kCF, maps to the
// center-frequency label.
int LabelOf(int barId) {
    switch (barId) {
        case sid::kSR: return sid::kSR_Hz;
        case sid::kAFC: return sid::kAFC_Hz;
        case sid::kSquelch: return sid::kSQ_Hz;
        default: return sid::kCF_Hz;
    }
}

struct ScrollStep {
    int bar;
    WORD code;
    WORD position;
    const char* key;
    const char* fileAfter;
    int shown;
    const char* label;
    std::vector<std::string> calls;
};

// Arrow and page steps, the Home and End keys and a thumb that is let go change the bar and run
// its action; a thumb still being dragged changes nothing.
TEST_F(FaralonSetupTest, ScrollBarsChangeByTheirStepsAndByTheReleasedThumbOnly) {
    StartRunning();
    ReportReceiveFrequency(1500);
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Steps seen here: center frequency 10 per line and per page, search range 1 per page, AFC 5
    // per line and per page, squelch 1 per line. Center-frequency changes are written but call
    // nothing. A dragged thumb, 2000 in SB_THUMBTRACK, changes nothing until SB_THUMBPOSITION. At
    // either end a further step stays put: 3500 after SB_BOTTOM, 0 after SB_TOP. SB_ENDSCROLL does
    // nothing.
    const ScrollStep steps[] = {
        {sid::kCF, SB_LINEDOWN, 0, "CENTERFREQUENCY", "1510", 1510, " 1510 Hz", {}},
        {sid::kCF, SB_PAGEUP, 0, "CENTERFREQUENCY", "1500", 1500, " 1500 Hz", {}},
        {sid::kCF, SB_THUMBTRACK, 2000, "CENTERFREQUENCY", "1500", 1500, " 1500 Hz", {}},
        {sid::kCF, SB_THUMBPOSITION, 2000, "CENTERFREQUENCY", "2000", 2000, " 2000 Hz", {}},
        {sid::kCF, SB_BOTTOM, 0, "CENTERFREQUENCY", "3500", 3500, " 3500 Hz", {}},
        {sid::kCF, SB_LINEDOWN, 0, "CENTERFREQUENCY", "3500", 3500, " 3500 Hz", {}},
        {sid::kSR, SB_PAGEDOWN, 0, "SEARCHRANCH", "26", 26, " 26 Hz", {"fnSetRXFrequency 1500 26 0"}},
        {sid::kSR, SB_TOP, 0, "SEARCHRANCH", "0", 0, " 0 Hz", {"fnSetRXFrequency 1500 0 0"}},
        {sid::kSR, SB_LINEUP, 0, "SEARCHRANCH", "0", 0, " 0 Hz", {}},
        {sid::kAFC, SB_PAGEDOWN, 0, "AFCLIMIT", "55", 55, " 55 Hz", {"fnSetAFCLimit 55 0"}},
        {sid::kAFC, SB_LINEUP, 0, "AFCLIMIT", "50", 50, " 50 Hz", {"fnSetAFCLimit 50 0"}},
        {sid::kSquelch, SB_LINEDOWN, 0, "SQUELCH", "51", 51, "51", {"fnSetSquelchThreshold 51 1 0"}},
        {sid::kSquelch, SB_ENDSCROLL, 0, "SQUELCH", "51", 51, "51", {}},
    };
    for (const ScrollStep& step : steps) {
        SCOPED_TRACE(std::string(step.key) + " code " + std::to_string(step.code));
        // The mark is taken per step, so each step's calls are compared on their own.
        size_t mark = engine_.Calls().size();
        Scroll(dialog, step.bar, step.code, step.position);
        EXPECT_EQ(Setting(step.key), step.fileAfter);
        EXPECT_EQ(BarPosition(dialog, step.bar), step.shown);
        EXPECT_EQ(host::ControlText(dialog, LabelOf(step.bar)), step.label);
        EXPECT_EQ(CallsSince(mark), step.calls);
    }
}

TEST_F(FaralonSetupTest, NextFrameIsCentredOnTheNewCentreFrequency) {
    StartRunning();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // One line step moves the center frequency from 1500 to 1510.
    Scroll(dialog, sid::kCF, SB_LINEDOWN);
    ASSERT_EQ(Setting("CENTERFREQUENCY"), "1510");
    // The band of 1000 Hz shown by default now runs from 1010 to 2010 Hz.
    ASSERT_TRUE(engine_.Notify(pskcore::kReceiveFrequency, 1500, 40));
    EXPECT_TRUE(host::WaitUntil([&] { return host::ControlText(panel_, id::kStartfrequenz) == " 1010Hz"; }, kTimeoutMs))
        << host::ControlText(panel_, id::kStartfrequenz);
    EXPECT_EQ(host::ControlText(panel_, id::kEndFrequenz), " 2010Hz");
}

TEST_F(FaralonSetupTest, OptionsSelectedByTheUserUseTheModuleWideModeAndPort) {
    PutSetting("PTTMODE", "2");
    StartRunning();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // Opening is excluded from the log, so only the user's changes count.
    size_t mark = engine_.Calls().size();

    // kCOM1 + 2 is COM3. Its call carries the stored PTT mode 2.
    Click(dialog, sid::kCOM1 + 2);
    EXPECT_EQ(Setting("PORTNUMBER"), "3");
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"fnSetComPort 3 2"}));
    Click(dialog, sid::kCOM1 + 2);  // already selected: no change
    Click(dialog, sid::kPTTRTS);
    // A new PTT mode is sent with the port chosen before (3). The sound-card choice is only
    // written as CARD, with no engine call.
    Click(dialog, sid::kSCZwei);
    EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{"fnSetComPort 3 2", "fnSetComPort 3 1"}));
    EXPECT_EQ(Setting("PTTMODE"), "1");
    EXPECT_EQ(Setting("CARD"), "2");
    EXPECT_EQ(CheckedOptions(dialog), (std::vector<int>{sid::kPTTRTS, sid::kCOM1 + 2, sid::kSCZwei}));
}

TEST_F(FaralonSetupTest, TickingAndUntickingTheStatusBoxMovesSixteenPixelsOfLayoutHeight) {
    PutSetting("STATUSBAR", "0");
    StartRunning();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(Checked(dialog, sid::kStatusbalkenEinAus));

    Click(dialog, sid::kStatusbalkenEinAus);
    EXPECT_TRUE(Checked(dialog, sid::kStatusbalkenEinAus));
    EXPECT_EQ(Setting("STATUSBAR"), "1");
    EXPECT_TRUE(IsWindowVisible(host::Control(panel_, id::kStatusBar)));
    EXPECT_EQ(Height(id::kStatusBar), 16);
    // With the bar shown, the layout height is 300 − 16 = 284, and the scope takes 70 % of it.
    EXPECT_NEAR(Height(id::kScope), 0.7 * 284, 1.0);

    Click(dialog, sid::kStatusbalkenEinAus);
    EXPECT_FALSE(Checked(dialog, sid::kStatusbalkenEinAus));
    EXPECT_EQ(Setting("STATUSBAR"), "0");
    EXPECT_FALSE(IsWindowVisible(host::Control(panel_, id::kStatusBar)));
    EXPECT_EQ(Height(id::kStatusBar), 0);
    // With the bar hidden, the full 300 pixels count: 0.7 × 300 = 210.
    EXPECT_NEAR(Height(id::kScope), 0.7 * 300, 1.0);
}

TEST_F(FaralonSetupTest, OnlyAMouseClickOnTheSliderWritesTheIntensity) {
    StartRunning();
    HWND dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    HWND slider = host::Control(dialog, sid::kWasserfallintensity);

    // The keys move the slider from 50 to 51, but nothing is written and the label still shows 50.
    Send(slider, WM_KEYDOWN, VK_RIGHT, 0);
    Send(slider, WM_KEYUP, VK_RIGHT, 0);
    EXPECT_EQ(SliderPosition(dialog), 51);
    EXPECT_EQ(Setting("DISPLAYLIGHT"), "(none)");
    EXPECT_EQ(host::ControlText(dialog, sid::kWasserfallAnzeige), " 50");

    // A click at the right end of the track: a page step up, then the action.
    RECT track{};
    GetClientRect(slider, &track);
    // The point is two pixels inside the right edge and at mid-height, which falls on the track
    // right of the thumb.
    LPARAM rightEnd = MAKELPARAM(track.right - 2, track.bottom / 2);
    PostMessageA(slider, WM_LBUTTONDOWN, MK_LBUTTON, rightEnd);
    PostMessageA(slider, WM_LBUTTONUP, 0, rightEnd);
    // The mouse messages are posted, so the test waits until Faralon has handled them.
    ASSERT_TRUE(host::WaitUntil([&] { return Setting("DISPLAYLIGHT") != "(none)"; }, kTimeoutMs));
    int position = SliderPosition(dialog);
    EXPECT_EQ(Setting("DISPLAYLIGHT"), std::to_string(position));
    EXPECT_EQ(host::ControlText(dialog, sid::kWasserfallAnzeige), std::string(" ").append(std::to_string(position)));
}

TEST_F(FaralonSetupTest, DialogsAreIndependentAndCloseBeforeTheCommandWindowAtTheEnd) {
    host::ModuleProcess& process = StartRunning();
    // The panel starts topmost so that the test can see opening a dialog clear that state.
    Post(host::kWindowCommand, host::kWindowTopmost);
    HWND first = OpenDialog();
    // The second dialog is opened from the panel's own button rather than the posted command.
    host::ClickControl(panel_, id::kSetup);
    HWND second = nullptr;
    ASSERT_TRUE(host::WaitUntil(
        [&] {
            for (HWND dialog : Dialogs()) {
                if (dialog != first && IsWindowVisible(dialog)) second = dialog;
            }
            return second != nullptr;
        },
        kTimeoutMs));
    HWND third = OpenDialog();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    // Three separate dialogs exist, so each open adds one and never reuses an old one.
    EXPECT_EQ(Dialogs().size(), 3u);
    // Opening a dialog makes the panel not topmost.
    EXPECT_FALSE(host::Inspect(panel_).topmost);

    // Closing any one makes the panel topmost although the others stay open.
    PostMessageA(second, WM_CLOSE, 0, 0);
    ASSERT_TRUE(host::WaitUntil([&] { return !IsWindow(second); }, kTimeoutMs));
    EXPECT_TRUE(host::Inspect(panel_).topmost);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_TRUE(IsWindowVisible(third));

    // The command window is looked up now, while it still exists, so that its destruction can be
    // matched later.
    HWND command = CommandWindow();
    // The watch records the order in which Faralon's windows are destroyed. It must be in place
    // before the end command.
    WindowWatch watch(module_, panel_);
    ASSERT_TRUE(watch.Watching());
    Post(host::kWindowCommand, host::kWindowEnd);
    EXPECT_TRUE(process.WaitForExit(kTimeoutMs));
    std::vector<HWND> order;
    for (HWND window : watch.Destroyed()) {
        if (window == third || window == first || window == command || window == panel_) order.push_back(window);
    }
    // The open dialogs go newest first, then the command window, and the panel last. The second
    // dialog had already closed.
    EXPECT_EQ(order, (std::vector<HWND>{third, first, command, panel_}));
}

// Keys posted to Faralon's thread, as the keyboard would deliver them to the control that has it.
class SetupKeyboardTest : public FaralonSetupTest {
protected:
    // Focus is kept per thread, so it is read from Faralon's GUI thread. GetFocus in the test
    // process would not see it.
    HWND Focus() {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(panel_, nullptr), &info);
        return info.hwndFocus;
    }
    int FocusId() { return GetDlgCtrlID(Focus()); }
    // Opens a dialog and waits until one of its controls has the keyboard.
    HWND OpenDialogForKeys() {
        HWND dialog = OpenDialog();
        // Keys go to the focused control, so none may be sent until a control of the dialog has
        // the keyboard.
        EXPECT_TRUE(host::WaitUntil([&] { return dialog && GetParent(Focus()) == dialog; }, kTimeoutMs))
            << "no control of the dialog has the keyboard";
        return dialog;
    }
    // A key press, or with alt an Alt+letter, then waits until Faralon has handled it.
    void Key(WPARAM key, bool alt = false) {
        HWND target = Focus();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard";
        if (alt) {
            // Bit 29 is the context code that marks Alt as held, so the character acts as a
            // mnemonic.
            ASSERT_TRUE(PostMessageA(target, WM_SYSCHAR, key, 1 << 29));
        } else {
            // The lParam is a repeat count of 1. Key-up adds the previous-state and transition
            // bits, as the keyboard sets them.
            ASSERT_TRUE(PostMessageA(target, WM_KEYDOWN, key, 1));
            ASSERT_TRUE(PostMessageA(target, WM_KEYUP, key, 0xC0000001));
        }
        // Posted keys are handled asynchronously, so the test waits before checking focus or
        // settings.
        WaitHandled();
    }
};

TEST_F(SetupKeyboardTest, TabGoesFromGroupToGroupInTheOrderTheyStand) {
    // PTT mode 2 (DTR) is stored, so Tab must enter the PTT group at kPTTDTR and not at its first
    // option.
    PutSetting("PTTMODE", "2");
    StartRunning();
    HWND dialog = OpenDialogForKeys();
    ASSERT_NE(dialog, nullptr);
    // Into an option group at its selected option.
    const int expected[] = {sid::kSR,    sid::kAFC,    sid::kSquelch, sid::kCF, sid::kPTTDTR, sid::kCOM1,
                            sid::kSCAuto, sid::kWasserfallintensity, sid::kStatusbalkenEinAus, sid::kSR};
    EXPECT_EQ(FocusId(), expected[0]);
    for (size_t i = 1; i < std::size(expected); ++i) {
        Key(VK_TAB);
        EXPECT_EQ(FocusId(), expected[i]) << "after Tab " << i;
    }
}

TEST_F(SetupKeyboardTest, ArrowsSelectTheNextOptionOfTheGroupAsAClickDoesRoundTheEnd) {
    StartRunning();
    HWND dialog = OpenDialogForKeys();
    ASSERT_NE(dialog, nullptr);
    Key('m', true);
    ASSERT_EQ(FocusId(), sid::kPTTNone);
    // Counts the port calls so far, so that only those the arrows cause are compared.
    const size_t ports = engine_.CallsTo("fnSetComPort").size();
    Key(VK_DOWN);
    EXPECT_EQ(FocusId(), sid::kPTTRTS);
    EXPECT_TRUE(Checked(dialog, sid::kPTTRTS));
    EXPECT_FALSE(Checked(dialog, sid::kPTTNone));
    EXPECT_EQ(Setting("PTTMODE"), "1");
    Key(VK_UP);
    // From RTS, two steps up go to None and then wrap to the group's last option, RTS and DTR
    // (mode 3).
    Key(VK_UP);
    EXPECT_EQ(FocusId(), sid::kPTTRTSDTR);
    EXPECT_EQ(Setting("PTTMODE"), "3");
    const std::vector<std::string> calls = engine_.CallsTo("fnSetComPort");
    // Each selection sends port 1 with the new mode: 1, then 0, then 3.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(ports), calls.end()),
              (std::vector<std::string>{"fnSetComPort 1 1", "fnSetComPort 1 0", "fnSetComPort 1 3"}));
}

TEST_F(SetupKeyboardTest, AltAndAnUnderlinedLetterGoIntoItsGroup) {
    StartRunning();
    HWND dialog = OpenDialogForKeys();
    ASSERT_NE(dialog, nullptr);
    const std::pair<char, int> keys[] = {{'p', sid::kCOM1},         {'q', sid::kSquelch},
                                         {'d', sid::kSCAuto},       {'w', sid::kWasserfallintensity},
                                         {'c', sid::kCF},           {'a', sid::kAFC},
                                         {'m', sid::kPTTNone},      {'s', sid::kSR}};
    for (const auto& [letter, control] : keys) {
        Key(static_cast<WPARAM>(letter), true);
        EXPECT_EQ(FocusId(), control) << "Alt+" << letter;
    }
    // The check box's letter clicks it, as its caption's letter does in any dialog box.
    ASSERT_TRUE(Checked(dialog, sid::kStatusbalkenEinAus));
    Key('t', true);
    EXPECT_EQ(FocusId(), sid::kStatusbalkenEinAus);
    EXPECT_FALSE(Checked(dialog, sid::kStatusbalkenEinAus));
    EXPECT_EQ(Setting("STATUSBAR"), "0");
    // Each underlined letter belongs to one caption only.
    std::string letters;
    // Collects the letter after '&' in every child caption, in lower case.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::string text = host::WindowText(child);
        const size_t mark = text.find('&');
        if (mark != std::string::npos && mark + 1 < text.size()) {
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(text[mark + 1])));
        }
    }
    std::string unique = letters;
    std::sort(unique.begin(), unique.end());
    // std::unique on the sorted copy returns end only when no letter repeats.
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << letters;
    // The eight group letters plus 't' for the check box give nine captions with '&'.
    EXPECT_EQ(letters.size(), std::size(keys) + 1);
}

}  // namespace
}  // namespace tolmira::testing
