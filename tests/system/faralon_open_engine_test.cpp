// Faralon with the open PSKCore.dll beside it instead of the stand-in, as a user installs it:
// a recording decoded through the engine reaches the host's ring and its trace shows on the
// display; a sound card that is not there is named in Faralon's box.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "psk_module/faralon_ids.h"
#include "tests/system/support/open_engine_fixture.h"
#include "tests/system/support/psk31_audio.h"
#include "tools/modem/edit_distance.h"
#include "tools/host/screen_capture.h"

namespace tolmira::testing {
namespace {

namespace id = psk::id;
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The display's height in pixels above the highest point of the trace in column x.
int TraceHeight(const host::ScreenCapture& shown, int x) {
    const std::vector<int> rows = shown.RowsWith(x, kBlue);
    return rows.empty() ? 0 : shown.Height() - rows.front();
}

// How far the trace stands up around the middle of the display (where 1500 Hz lies) over its
// height along the outer fifths, in pixels.
int PeakInTheMiddle(const host::ScreenCapture& shown) {
    const int width = shown.Width();
    int middle = 0;
    for (int x = width / 2 - width / 25; x <= width / 2 + width / 25; ++x) middle = std::max(middle, TraceHeight(shown, x));
    std::vector<int> edges;
    for (int x = 0; x < width / 5; ++x) edges.push_back(TraceHeight(shown, x));
    for (int x = width - width / 5; x < width; ++x) edges.push_back(TraceHeight(shown, x));
    std::nth_element(edges.begin(), edges.begin() + edges.size() / 2, edges.end());
    return middle - edges[edges.size() / 2];
}

class FaralonOpenEngineTest : public OpenEngineFaralonTest {};

TEST_F(FaralonOpenEngineTest, DecodesARecordingIntoTheRingAndShowsItsTrace) {
    const std::string sent = "CQ CQ de DL1ABC DL1ABC pse k\r\n";
    WriteWav("rx.wav", Psk31Audio(sent, 1500, 10, 7));
    WriteEngineSettings({"SOURCE=file", "INPUT=rx.wav", "SPEED=2"});
    StartWithEngine();

    int peak = 0;
    const std::string received = Receive(
        [&](const std::string& text) {
            peak = std::max(peak, PeakInTheMiddle(host::ScreenCapture::ClientArea(host::Control(panel_, id::kScope))));
            return text.size() >= sent.size();
        },
        30000);
    // The host reads the exchange file while Faralon rewrites it: now and then a character is
    // lost on the way, the rest arrives in order.
    EXPECT_LE(modem::EditDistance(sent, received), 2u) << received;
    EXPECT_GE(peak, 15) << "no trace at 1500 Hz standing out of the noise";
    const int receiveHz = std::atoi(host::ControlText(panel_, id::kRXFrequenz).c_str());
    EXPECT_NEAR(receiveHz, 1500, 3);
}

TEST_F(FaralonOpenEngineTest, ACardThatIsNotThereIsNamedInTheBox) {
    PutSetting("CARD", "57");
    Start();
    HWND box = host::WaitForMessageBox(module_.Process(), "Faralon", kTimeoutMs);
    ASSERT_NE(box, nullptr) << "no message box";
    EXPECT_EQ(host::MessageBoxText(box), "Error Soundcard:  21");
    host::PressOk(box);
    EXPECT_TRUE(host::WaitUntil([&] { return Ready() == "0"; }, kTimeoutMs));
}

}  // namespace
}  // namespace tolmira::testing
