// The README's pictures of Faralon's panel: the stand-in engine runs its live band, and the panel
// is read back from the screen in spectrum mode and in waterfall mode. Not part of the test run:
// scripts/screenshots.sh runs it and turns the two BMP files into PNG files in docs/.
//
// TOLMIRA_PICTURES_DIR names the folder for faralon-trace.bmp and faralon-waterfall.bmp.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "faralon_fixture.h"
#include "faralon_ids.h"
#include "host_protocol.h"
#include "screen_capture.h"

namespace tolmira::testing {
namespace {

using host::ScreenCapture;

namespace id = psk::id;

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

    Sleep(1500);
    const ScreenCapture spectrum = ScreenCapture::ClientArea(panel);
    EXPECT_FALSE(ScreenCapture::ClientArea(scope).ColumnsWith(RGB(255, 0, 0)).empty()) << "no marker";
    EXPECT_FALSE(ScreenCapture::ClientArea(scope).ColumnsWith(RGB(0, 0, 255)).empty()) << "no trace";
    EXPECT_TRUE(spectrum.SaveBmp(to + "\\faralon-trace.bmp"));

    PostMessageA(host::Control(panel, id::kWaterfall), BM_CLICK, 0, 0);
    // Long enough for the waterfall to fill the display at ten lines a second.
    Sleep(22000);
    const ScreenCapture waterfall = ScreenCapture::ClientArea(panel);
    const ScreenCapture display = ScreenCapture::ClientArea(scope);
    EXPECT_GT(display.CountOther(GetSysColor(COLOR_WINDOW)), display.Width() * display.Height() / 2)
        << "the waterfall does not fill the display";
    EXPECT_TRUE(waterfall.SaveBmp(to + "\\faralon-waterfall.bmp"));
    PostMessageA(panel, WM_CLOSE, 0, 0);
    EXPECT_TRUE(module_.Process().WaitForExit(kTimeoutMs));
}

}  // namespace
}  // namespace tolmira::testing
