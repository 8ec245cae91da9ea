// The README's pictures of Faralon's panel: the stand-in engine runs its live band, and the panel
// is read back from the screen in spectrum mode and in waterfall mode. Not part of the test run:
// scripts/screenshots.sh runs it and turns the two BMP files into PNG files in docs/.
//
// TOLMIRA_PICTURES_DIR names the folder for faralon-trace.bmp and faralon-waterfall.bmp.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/faralon_fixture.h"
#include "tools/host/screen_capture.h"

namespace tolmira::testing {
namespace {

using host::ScreenCapture;

namespace id = psk::id;

constexpr COLORREF kMarker = RGB(255, 0, 0);
constexpr COLORREF kTrace = RGB(0, 0, 255);
constexpr DWORD kWaterfallFillMs = 40000;

bool ReachesBottom(const ScreenCapture& display, COLORREF colour) {
    for (int x : display.ColumnsWith(colour)) {
        const std::vector<int> rows = display.RowsWith(x, colour);
        if (!rows.empty() && rows.back() >= display.Height() - 2) return true;
    }
    return false;
}

TEST_F(FaralonTest, PicturesOfABusyBandInBothModes) {
    const char* folder = std::getenv("TOLMIRA_PICTURES_DIR");
    ASSERT_NE(folder, nullptr) << "set TOLMIRA_PICTURES_DIR";
    const std::string to = BuildPath(folder);
    // Where the host puts the panel; a host window command lays it out for that size.
    for (auto [key, value] : {std::pair{"LEFT", "10"}, {"TOP", "10"}, {"WIDTH", "520"}, {"HEIGHT", "260"}}) {
        PutSetting(key, value);
    }
    engine_.SetLive(40);
    StartRunning();
    Post(host::kWindowCommand, host::kWindowNotTopmost);
    HWND panel = panel_;
    HWND scope = host::Control(panel, id::kScope);

    // The spectrum once the display shows the receive-frequency marker and the trace.
    EXPECT_TRUE(host::WaitUntil(
        [&] {
            const ScreenCapture display = ScreenCapture::ClientArea(scope);
            return !display.ColumnsWith(kMarker).empty() && !display.ColumnsWith(kTrace).empty();
        },
        kTimeoutMs))
        << "no marker or no trace";
    EXPECT_TRUE(ScreenCapture::ClientArea(panel).SaveBmp(to + "\\faralon-trace.bmp"));

    // The waterfall once its first line, ten a second, has run down to the bottom: every line
    // carries the marker's dot. The switch clears the display, so once it has been handled the
    // spectrum's marker, which reaches the bottom too, is gone.
    HWND waterfallBox = host::Control(panel, id::kWaterfall);
    PostMessageA(waterfallBox, BM_CLICK, 0, 0);
    WaitHandled();
    ASSERT_EQ(SendMessageA(waterfallBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(host::WaitUntil([&] { return ReachesBottom(ScreenCapture::ClientArea(scope), kMarker); },
                                kWaterfallFillMs))
        << "the waterfall does not fill the display";
    EXPECT_TRUE(ScreenCapture::ClientArea(panel).SaveBmp(to + "\\faralon-waterfall.bmp"));
    PostMessageA(panel, WM_CLOSE, 0, 0);
    EXPECT_TRUE(module_.Process().WaitForExit(kTimeoutMs));
}

}  // namespace
}  // namespace tolmira::testing
