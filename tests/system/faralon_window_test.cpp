// Where the host's window commands put the panel, and the proportional layout that follows.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/main_layout.h"
#include "tests/support/panel_places.h"
#include "tests/support/test_names.h"
#include "tests/system/support/faralon_fixture.h"

namespace tolmira::testing {
namespace {

namespace id = psk::id;

// Fixture helpers over FaralonTest. Each window command is posted and then waited for, so every
// later inspection sees its finished effect. Rect takes left, top, width and height, like the
// cases below.
class FaralonWindowTest : public FaralonTest {
protected:
    // Posts a window command and waits until Faralon has handled it.
    void WindowCommand(WPARAM command) {
        Post(host::kWindowCommand, command);
        // Without this wait, Inspect could read the panel before Faralon has acted on the command,
        // and the tests would see the old state.
        WaitHandled();
    }
    RECT PanelRect() { return host::Inspect(panel_).rect; }
    // Width and height become right and bottom: Rect(40, 30, 350, 300) gives {40, 30, 390, 330}.
    static RECT Rect(LONG left, LONG top, LONG width, LONG height) { return {left, top, left + width, top + height}; }

};

// Each edge is checked on its own, so a failure names the edge that differs.
void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(FaralonWindowTest, WithoutGeometryKeysThePanelStandsAtTheOriginAndCodeOneMakesItTopmost) {
    StartRunning();
    host::WindowState start = host::Inspect(panel_);
    EXPECT_TRUE(start.visible);
    EXPECT_FALSE(start.topmost);
    ExpectRect(start.rect, Rect(0, 0, 350, 300));

    // Code 1 makes the panel topmost and leaves its place as it was; code 2 below clears topmost
    // again.
    WindowCommand(1);
    host::WindowState floated = host::Inspect(panel_);
    EXPECT_TRUE(floated.visible);
    EXPECT_TRUE(floated.topmost);
    ExpectRect(floated.rect, Rect(0, 0, 350, 300));

    WindowCommand(2);
    EXPECT_FALSE(host::Inspect(panel_).topmost);
}

struct GeometryCase {
    const char* key;
    const char* stored;
    RECT expected;  // left, top, right, bottom on the screen
};

// Bounds 10 and 3000 are accepted, while 9, 3001, -5 and 0 fall back, e.g. "TOP"=3001 gives the
// 0,0 350x300 default.
TEST_F(FaralonWindowTest, GeometryKeysOutsideTenTo3000GiveTheirDefaults) {
    StartRunning();
    const GeometryCase cases[] = {
        {"LEFT", "9", {0, 0, 350, 300}},
        {"LEFT", "10", {10, 0, 360, 300}},
        {"LEFT", "-5", {0, 0, 350, 300}},
        {"TOP", "3000", {0, 3000, 350, 3300}},
        {"TOP", "3001", {0, 0, 350, 300}},
        {"WIDTH", "3001", {0, 0, 350, 300}},
        {"WIDTH", "10", {0, 0, 10, 300}},
        {"WIDTH", "3000", {0, 0, 3000, 300}},
        {"HEIGHT", "0", {0, 0, 350, 300}},
        {"HEIGHT", "9", {0, 0, 350, 300}},
        {"HEIGHT", "457", {0, 0, 350, 457}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        // All four keys are reset before each case, so a value written in an earlier case cannot
        // carry into this one.
        for (const char* key : {"LEFT", "TOP", "WIDTH", "HEIGHT"}) PutSetting(key, "");
        PutSetting(c.key, c.stored);
        // Code 1 reads the keys again and places the panel: "WIDTH"=10 gives {0, 0, 10, 300}.
        WindowCommand(1);
        ExpectRect(PanelRect(), c.expected);
    }
}

TEST_F(FaralonWindowTest, HidingKeepsThePlaceAndASettingsDialogShowsThePanelAgainNotTopmost) {
    StartRunning();
    PutSetting("LEFT", "40");
    PutSetting("TOP", "30");
    WindowCommand(1);
    RECT shown = PanelRect();
    ExpectRect(shown, Rect(40, 30, 350, 300));

    // LEFT changes before the hide, so the hidden rect must still equal the shown one. The 200
    // appears only when the settings dialog places the panel.
    PutSetting("LEFT", "200");  // a hide must not read the keys
    WindowCommand(4);
    host::WindowState hidden = host::Inspect(panel_);
    EXPECT_FALSE(hidden.visible);
    ExpectRect(hidden.rect, shown);
    // The hide leaves topmost as code 1 set it.
    EXPECT_TRUE(hidden.topmost);

    // Opening a settings dialog places the panel with code 0; closing it with code 1.
    Post(host::kOpenSetup);
    HWND dialog = module_.Process().WaitForWindow(psk::kSetupTitle, kTimeoutMs);
    ASSERT_NE(dialog, nullptr);
    // The dialog becomes visible after the panel has been placed.
    ASSERT_TRUE(host::WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, kTimeoutMs));
    host::WindowState reopened = host::Inspect(panel_);
    EXPECT_FALSE(reopened.topmost);
    ExpectRect(reopened.rect, Rect(200, 30, 350, 300));

    PostMessageA(dialog, WM_CLOSE, 0, 0);
    ASSERT_TRUE(host::WaitUntil([&] { return !IsWindow(dialog); }, kTimeoutMs));
    // This is polled because the close reaches the panel's code-1 placement only some time after
    // the dialog disappears.
    EXPECT_TRUE(host::WaitUntil([&] { return host::Inspect(panel_).topmost; }, kTimeoutMs));
}

// Commands 5, 7 and 0 must leave visibility, topmost and rect alone, yet still run the layout.
class WindowCommandKeepsTest : public FaralonWindowTest, public ::testing::WithParamInterface<WPARAM> {};

TEST_P(WindowCommandKeepsTest, ChangesNothingButTheLayoutRuns) {
    StartRunning();
    PutSetting("LEFT", "100");
    PutSetting("WIDTH", "500");
    host::WindowState before = host::Inspect(panel_);
    // Checked before the command: LEFT and WIDTH written after start have not moved anything yet.
    // Rect(0, 184, 175, 60) is {0, 184, 175, 244}.
    ExpectRect(host::ControlRect(panel_, id::kScope), Rect(0, 184, 175, 60));

    WindowCommand(GetParam());
    host::WindowState after = host::Inspect(panel_);
    EXPECT_EQ(after.visible, before.visible);
    EXPECT_EQ(after.topmost, before.topmost);
    ExpectRect(after.rect, before.rect);
    // 350 x 300 with the 16-pixel status bar: the display takes 0.7 of 284 pixels.
    RECT scope = host::ControlRect(panel_, id::kScope);
    EXPECT_EQ(scope.top, 0);
    EXPECT_EQ(scope.right, 350);
    // 0.7 x 284 = 198.8, allowed one pixel for rounding.
    EXPECT_NEAR(scope.bottom, 198.8, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Faralon, WindowCommandKeepsTest, ::testing::Values(WPARAM{5}, WPARAM{7}, WPARAM{0}),
                         [](const ::testing::TestParamInfo<WPARAM>& param) {
                             // Produces the test names Command5, Command7 and Command0.
                             return "Command" + std::to_string(param.param);
                         });

struct ControlPlace {
    int id;
    double left, top, width, height;
};

// Proportional places are fractional, so each edge may be one pixel off. Right and bottom come
// from left + width and top + height.
void ExpectPlaces(HWND panel, const std::vector<ControlPlace>& places) {
    for (const ControlPlace& p : places) {
        SCOPED_TRACE("control " + std::to_string(p.id));
        RECT actual = host::ControlRect(panel, p.id);
        EXPECT_NEAR(actual.left, p.left, 1.0);
        EXPECT_NEAR(actual.top, p.top, 1.0);
        EXPECT_NEAR(actual.right, p.left + p.width, 1.0);
        EXPECT_NEAR(actual.bottom, p.top + p.height, 1.0);
    }
}

TEST_F(FaralonWindowTest, LayoutOfA350By300PanelWithStatusBar) {
    StartRunning();
    // The level control's height is read before any command and handed to PanelPlaces350By300,
    // which builds the expected places from it.
    const RECT level = host::ControlRect(panel_, id::kSignalstaerke);
    WindowCommand(host::kWindowNotTopmost);
    std::vector<ControlPlace> places;
    for (const ExpectedPlace& p : PanelPlaces350By300(level.bottom - level.top)) {
        places.push_back({psk::ControlIdOf(p.control), p.left, p.top, p.width, p.height});
    }
    // The two the layout leaves alone: the docked status bar and the engine's message window.
    places.push_back({id::kStatusBar, 0, kPlacesClientHeightPx - kPlacesStatusBarHeightPx, kPlacesClientWidthPx,
                      kPlacesStatusBarHeightPx});
    // Fixed at 280,8 and 25x25, whatever the panel size.
    places.push_back({id::kDummy1, 280, 8, 25, 25});
    ExpectPlaces(panel_, places);
    EXPECT_TRUE(IsWindowVisible(host::Control(panel_, id::kStatusBar)));
}

TEST_F(FaralonWindowTest, WithoutStatusBarTheDisplayTakesSevenTenthsOfTheWholeHeight) {
    // Written before StartRunning, so the panel starts with this value.
    PutSetting("STATUSBAR", "0");
    StartRunning();
    HWND statusBar = host::Control(panel_, id::kStatusBar);
    EXPECT_FALSE(IsWindowVisible(statusBar));
    RECT bar = host::ControlRect(panel_, id::kStatusBar);
    EXPECT_EQ(bar.bottom - bar.top, 0);
    WindowCommand(2);
    // With no bar the display gets 0.7 x 300 = 210 pixels.
    ExpectPlaces(panel_, {{id::kScope, 0, 0, 350, 210}, {id::kTXFrequenzText, 105, 240, 17.5, 30}});
}

TEST_F(FaralonWindowTest, AnyOtherStatusBarValueKeepsItsDesignedHeight) {
    PutSetting("STATUSBAR", "2");
    StartRunning();
    EXPECT_TRUE(IsWindowVisible(host::Control(panel_, id::kStatusBar)));
    WindowCommand(2);
    // Value 2 keeps a 17-pixel bar from 283 to 300, so the display gets 0.7 x 283 = 198.1.
    ExpectPlaces(panel_, {{id::kStatusBar, 0, 283, 350, 17}, {id::kScope, 0, 0, 350, 0.7 * 283}});
}

TEST_F(FaralonWindowTest, APanelLowerThanItsStatusBarIsLaidOutWithoutFailing) {
    PutSetting("HEIGHT", "10");
    StartRunning();
    WindowCommand(1);
    // Height 10 is inside the accepted range, so the panel really is lower than its status bar.
    ExpectRect(PanelRect(), Rect(0, 0, 350, 10));
    EXPECT_TRUE(module_.Process().Running());
    RECT scope = host::ControlRect(panel_, id::kScope);
    // The layout must not leave the display with a negative height.
    EXPECT_GE(scope.bottom, scope.top);
}

}  // namespace
}  // namespace tolmira::testing
