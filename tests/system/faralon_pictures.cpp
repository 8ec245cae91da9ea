// The README's pictures of Faralon's panel: the stand-in engine plays a busy band, and the panel
// is read back from the screen in spectrum mode and in waterfall mode. Not part of the test run:
// scripts/screenshots.sh runs it and turns the two BMP files into PNG files in docs/.
//
// TOLMIRA_PICTURES_DIR names the folder for faralon-trace.bmp and faralon-waterfall.bmp.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "faralon_fixture.h"
#include "faralon_ids.h"
#include "screen_capture.h"

namespace tolmira::testing {
namespace {

namespace id = psk::id;

struct Signal {
    int bin;       // 3.906 Hz each
    int strength;  // on the display's axis of 0..100
    int period;    // frames between two fades, so the waterfall shows the traces break up
};

// A quiet band with a few PSK31 signals, the strongest on the receive frequency of 1500 Hz.
// Each frame's noise differs, and the band loops until Faralon stops the engine.
std::string BusyBand() {
    const Signal signals[] = {{300, 55, 7}, {330, 35, 5}, {384, 85, 11}, {430, 45, 3}, {470, 65, 9}};
    std::ostringstream script;
    script << "STATUS 0\nINTERVAL 40\n";
    unsigned noise = 12345;
    for (int frame = 0; frame < 60; ++frame) {
        script << "SPECTRUM ";
        for (int k = 0; k < 23; ++k) {
            noise = noise * 1103515245u + 12345u;
            script << (k ? "," : "") << 4 + (noise >> 16) % 12;
        }
        script << "\n";
        for (const Signal& s : signals) {
            if ((frame + s.bin) % s.period == 0) continue;
            script << "PEAK " << s.bin << " " << s.strength / 2 << " 4\n";
            script << "PEAK " << s.bin << " " << s.strength << " 2\n";
        }
        script << "FRAME 1500 " << 60 + frame % 7 << "\n";
    }
    script << "LOOP\n";
    return script.str();
}

TEST_F(FaralonTest, PicturesOfABusyBandInBothModes) {
    const char* folder = std::getenv("TOLMIRA_PICTURES_DIR");
    ASSERT_NE(folder, nullptr) << "set TOLMIRA_PICTURES_DIR";
    const std::string to = BuildPath(folder);
    // Where the host puts the panel; a host window command lays it out for that size.
    for (auto [key, value] : {std::pair{"LEFT", "10"}, {"TOP", "10"}, {"WIDTH", "520"}, {"HEIGHT", "260"}}) {
        PutSetting(key, value);
    }
    engine_.SetPlayScript(BusyBand());
    StartRunning();
    Post(psk::host_msg::kWindowCommand, 2);
    HWND panel = panel_;
    HWND scope = host::Control(panel, id::kScope);

    Sleep(1500);
    const ScreenCapture spectrum = ScreenCapture::ClientArea(panel);
    EXPECT_FALSE(ScreenCapture::ClientArea(scope).ColumnsWith(RGB(255, 0, 0)).empty()) << "no marker";
    EXPECT_FALSE(ScreenCapture::ClientArea(scope).ColumnsWith(RGB(0, 0, 255)).empty()) << "no trace";
    EXPECT_TRUE(spectrum.SaveBmp(to + "\\faralon-trace.bmp"));

    PostMessageA(host::Control(panel, id::kWaterfall), BM_CLICK, 0, 0);
    // Long enough for the waterfall to fill the display.
    Sleep(12000);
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
