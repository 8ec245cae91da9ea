// The README's picture of the open RTTY program's window: Mirevan starts it on the simulated band
// (-t), the window is restored as a person at the station restores it, and read back from the
// screen once the received text has filled a few lines. Not part of the test run:
// scripts/screenshots.sh runs it and turns the BMP file into a PNG file in docs/.
//
// TOLMIRA_PICTURES_DIR names the folder for mmtty-open.bmp.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "engines/mmtty/program_ids.h"
#include "tests/system/support/open_mmtty_stage.h"
#include "tools/host/screen_capture.h"

namespace tolmira::testing {
namespace {

constexpr DWORD kTextFillMs = 60000;
constexpr size_t kShownChars = 150;

TEST(MmttyOpenPictures, TheWindowReceivingTheSimulatedBand) {
    const char* folder = std::getenv("TOLMIRA_PICTURES_DIR");
    ASSERT_NE(folder, nullptr) << "set TOLMIRA_PICTURES_DIR";
    OpenMmttyStage stage;
    stage.SetStartOption("-t");
    stage.Start();
    const HWND window = stage.ProgramWindow();
    ShowWindowAsync(window, SW_RESTORE);
    ASSERT_TRUE(host::WaitUntil([&] { return !IsIconic(window); }, 5000)) << "the window stays minimised";
    SetWindowPos(window, HWND_TOP, 10, 10, 640, 400, SWP_SHOWWINDOW);
    EXPECT_TRUE(
        host::WaitUntil([&] { return host::ControlText(window, mmtty::kTextId).size() >= kShownChars; }, kTextFillMs))
        << "too little text came in";
    EXPECT_TRUE(host::ScreenCapture::ClientArea(window).SaveBmp(BuildPath(folder) + "\\mmtty-open.bmp"));
}

}  // namespace
}  // namespace tolmira::testing
