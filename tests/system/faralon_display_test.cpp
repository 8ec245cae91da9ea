// Faralon's engine notifications and display, driven through the stand-in engine: received text
// into the host's ring, the status bar, the receive-frequency label and level bar, spectrum and
// waterfall frames as they appear on the screen, click-to-tune, RXF=TXF, the transmit frequency
// following the receive frequency, and the waterfall toggle.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/host_protocol.h"
#include "common/pskcore_protocol.h"
#include "psk_module/faralon_ids.h"
#include "tests/system/support/faralon_fixture.h"
#include "tools/host/screen_capture.h"

namespace tolmira::testing {
namespace {

using host::ScreenCapture;

namespace id = psk::id;
using host::ControlText;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr char kCode17Text[] = "Card doesn 't support 16bit, 8000Hz, Mono format";

class FaralonDisplayTest : public FaralonTest {
protected:
    HWND Scope() { return host::Control(panel_, id::kScope); }
    std::string StatusText() { return host::WindowText(host::Control(panel_, id::kStatusBar)); }
    LRESULT Ask(int controlId, UINT message) {
        return SendMessageA(host::Control(panel_, controlId), message, 0, 0);
    }
    std::string Slot(const std::string& key) { return module_.Exchange().ReadIniString("PSK31-DATA", key, "(none)"); }

    void Frame(int32_t frequencyHz, int32_t level = 50) {
        ASSERT_TRUE(engine_.Notify(pskcore::kReceiveFrequency, static_cast<WPARAM>(frequencyHz), level));
    }
    void Status(int32_t code) { ASSERT_TRUE(engine_.Notify(pskcore::kStatus, static_cast<WPARAM>(code), 0)); }

    void Click(int pixelX, UINT button = WM_LBUTTONDOWN) {
        ASSERT_TRUE(PostMessageA(Scope(), button, 0, MAKELPARAM(pixelX, 10)));
    }
    void PressButton(int controlId) { ASSERT_TRUE(PostMessageA(host::Control(panel_, controlId), BM_CLICK, 0, 0)); }

    // What the display shows once the platform has brought it to the screen.
    template <typename Shows>
    ScreenCapture WaitForScope(Shows shows) {
        ScreenCapture capture;
        host::WaitUntil([&] { return shows(capture = ScreenCapture::ClientArea(Scope())); }, kTimeoutMs);
        return capture;
    }

};

TEST_F(FaralonDisplayTest, ReceivedCharactersReachTheRingInOrderFilteredWithPosAndEndMarker) {
    // An earlier run's ring: its position is not taken up, its slots are overwritten in turn.
    module_.Exchange().WriteIni("PSK31-DATA", "POS", "33");
    module_.Exchange().WriteIni("PSK31-DATA", "12", "99");
    const std::string text = "CQ CQ de DL1ABC DL1ABC pse k\r\nGM OM tnx fer call ur rst 599 hw?";
    std::vector<int32_t> admitted(text.begin(), text.end());
    admitted.insert(admitted.end(), {8, 27, 254});
    ASSERT_EQ(admitted.size(), 66u);
    // The engine's stream: the admitted codes with dropped ones in between.
    const int32_t dropped[] = {0, 9, 31, 255, 7, 300, -5};
    std::string chars = "CHARS";
    const auto add = [&](int32_t code) { chars.append(1, ' ').append(std::to_string(code)); };
    for (size_t k = 0; k < admitted.size(); ++k) {
        add(admitted[k]);
        if (k % 10 == 3) add(dropped[k / 10]);
    }
    engine_.SetPlayScript(chars + "\nSTATUS 1\n");
    StartRunning();
    ASSERT_TRUE(host::WaitUntil([&] { return StatusText() == "TX Mode"; }, kTimeoutMs));

    // 66 characters: the first 50 fill slots 1..50, the last 16 slots 1..16 again.
    EXPECT_EQ(Slot("POS"), "16");
    EXPECT_EQ(Slot("17"), "0");
    for (int slot = 1; slot <= 50; ++slot) {
        if (slot == 17) continue;
        const size_t newest = slot <= 16 ? static_cast<size_t>(slot + 49) : static_cast<size_t>(slot - 1);
        EXPECT_EQ(Slot(std::to_string(slot)), std::to_string(admitted[newest])) << "slot " << slot;
    }
}

TEST_F(FaralonDisplayTest, StatusCodesShowTheirTextsAndOtherCodesKeepTheLastOne) {
    StartRunning();
    EXPECT_EQ(StatusText(), "");
    struct Step {
        int32_t code;
        const char* shown;
    };
    const Step steps[] = {
        {0, "RX Mode"},          {17, kCode17Text}, {5, kCode17Text}, {34, kCode17Text},
        {-1, kCode17Text},       {1, "TX Mode"},    {26, "Function isn() 't supported"},
        {33, "Unknown Error"},   {4, "Unknown Error"},
        {3, "Is finishing transmitting remaining characters in buffer and any CW ID"},
    };
    for (const Step& step : steps) {
        Status(step.code);
        WaitHandled();
        EXPECT_EQ(StatusText(), step.shown) << "code " << step.code;
    }
    // The two notifications Faralon has no use for change nothing.
    engine_.Notify(pskcore::kUnused1, 0, 0);
    engine_.Notify(pskcore::kUnused2, 17, 17);
    WaitHandled();
    EXPECT_EQ(StatusText(), steps[9].shown);
    EXPECT_EQ(ControlText(panel_, id::kRXFrequenz), "0");
}

TEST_F(FaralonDisplayTest, ReceiveFrequencySetsLabelAndLevelAndDrawsOneFramePerNotification) {
    StartRunning();
    struct Case {
        int32_t frequencyHz, level;
        const char* label;
        int bar;
    };
    const Case cases[] = {
        {1500, 37, " 1500", 37}, {-20, 150, "-20", 100}, {0, -5, " 0", 0}, {3999, 100, " 3999", 100}, {7, 0, " 7", 0},
    };
    size_t fetches = engine_.CallsTo("fnGetFFTData").size();
    for (const Case& c : cases) {
        Frame(c.frequencyHz, c.level);
        WaitHandled();
        EXPECT_EQ(ControlText(panel_, id::kRXFrequenz), c.label);
        EXPECT_EQ(Ask(id::kSignalstaerke, PBM_GETPOS), c.bar) << c.level;
        const std::vector<std::string> calls = engine_.CallsTo("fnGetFFTData");
        ASSERT_EQ(calls.size(), ++fetches) << "one frame per notification";
        EXPECT_EQ(calls.back(), "fnGetFFTData 256 512") << "only the bins of 1000 to 2000 Hz";
    }
    EXPECT_EQ(ControlText(panel_, id::kStartfrequenz), " 1000Hz");
    EXPECT_EQ(ControlText(panel_, id::kEndFrequenz), " 2000Hz");

    // A waterfall line is one frame as well, over the band the toggle widened.
    PressButton(id::kWaterfall);
    Frame(1500);
    WaitHandled();
    const std::vector<std::string> calls = engine_.CallsTo("fnGetFFTData");
    ASSERT_EQ(calls.size(), fetches + 1);
    EXPECT_EQ(calls.back(), "fnGetFFTData 64 704");
    EXPECT_EQ(ControlText(panel_, id::kStartfrequenz), " 250Hz");
    EXPECT_EQ(ControlText(panel_, id::kEndFrequenz), " 2750Hz");
}

TEST_F(FaralonDisplayTest, SpectrumShowsTheBlueTraceAndTheRedMarkerAtTheReceiveFrequency) {
    // A band at 20 with a peak of 80 around bin 300 (1172 Hz); the receiver on 1500 Hz.
    engine_.SetPlayScript("SPECTRUM 20\nPEAK 300 80 3\nFRAME 1500 40\n");
    StartRunning();
    const ScreenCapture shown = WaitForScope([](const ScreenCapture& c) { return !c.ColumnsWith(kRed).empty(); });
    ASSERT_FALSE(shown.Empty());
    const int width = shown.Width(), height = shown.Height();
    ASSERT_EQ(height, 60) << "the display's designed height";

    // The marker: one column in the middle of the band (1500 Hz of 1000..2000 Hz), over the lower
    // 60 per cent, since the display is 60 pixels tall against an axis of 0..100.
    const std::vector<int> red = shown.ColumnsWith(kRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NEAR(red[0], width / 2, 1);
    const std::vector<int> markerRows = shown.RowsWith(red[0], kRed);
    EXPECT_EQ(markerRows.front(), 24);
    EXPECT_EQ(markerRows.back(), height - 1);

    // The trace: level 20 is a fifth of the way up, the peak 80 four fifths.
    const int level20Row = 48, level80Row = 12;
    const int peakColumn = (300 - 256) * width / 256;
    EXPECT_EQ(shown.At(10, level20Row), kBlue);
    EXPECT_EQ(shown.At(width - 10, level20Row), kBlue);
    EXPECT_EQ(shown.At(peakColumn, level80Row), kBlue);
    EXPECT_EQ(shown.At(width - 10, level80Row), GetSysColor(COLOR_WINDOW)) << "background above the band";
    EXPECT_EQ(shown.At(10, 30), GetSysColor(COLOR_WINDOW));
}

TEST_F(FaralonDisplayTest, WaterfallScrollsDownOneRowPerLineWithTheNewestLineOnTop) {
    // Intensity 50: a magnitude of 200 is pure blue, 50 is RGB(156, 156, 255), 0 is white.
    StartRunning();
    PressButton(id::kWaterfall);
    ASSERT_TRUE(host::WaitUntil([&] { return Ask(id::kFWeite, TBM_GETPOS) == 2500; }, kTimeoutMs));
    // The engine restarted by the host plays five lines.
    engine_.SetPlayScript(
        "SPECTRUM 0\nPEAK 200 200 6\nFRAME 1500 40\n"
        "SPECTRUM 0\nPEAK 200 50 6\nFRAME 1500 40\n"
        "SPECTRUM 0\nFRAME 1500 40\nFRAME 1500 40\nFRAME 1500 40\n");
    Post(host::kStartSoundcard);
    ASSERT_TRUE(host::WaitUntil([&] { return engine_.CallsTo("fnGetFFTData").size() == 5; }, kTimeoutMs));

    // Band 250..2750 Hz: bin 200 (781 Hz) lies about a fifth of the way, the marker in the middle.
    const int width = ScreenCapture::ClientArea(Scope()).Width();
    const int peakColumn = (200 * 3.906 - 250) * width / 2500;
    const COLORREF strong = RGB(0, 0, 255), weaker = RGB(156, 156, 255), silent = RGB(255, 255, 255);
    const ScreenCapture shown =
        WaitForScope([&](const ScreenCapture& c) { return c.At(peakColumn, 4) == strong; });
    // Five lines: the first one is four rows down now, the second three; silence above them.
    EXPECT_EQ(shown.At(peakColumn, 4), strong);
    EXPECT_EQ(shown.At(peakColumn, 3), weaker);
    for (int row = 0; row <= 2; ++row) EXPECT_EQ(shown.At(peakColumn, row), silent) << row;
    EXPECT_EQ(shown.At(width - 5, 4), silent);
    // Each line's marker dot, one above the other, in the middle; nothing red below them.
    const std::vector<int> red = shown.ColumnsWith(kRed);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NEAR(red[0], width / 2, 1);
    EXPECT_EQ(shown.RowsWith(red[0], kRed), (std::vector<int>{0, 1, 2, 3, 4}));
    // Below the newest five rows: what the toggle cleared, the window's background.
    for (int row = 5; row < shown.Height(); ++row) {
        ASSERT_EQ(shown.At(peakColumn, row), GetSysColor(COLOR_WINDOW)) << row;
    }
}

TEST_F(FaralonDisplayTest, ClickTunesToTheFrequencyUnderThePointerOnlyInRxMode) {
    PutSetting("SEARCHRANCH", "10");
    StartRunning();
    const auto tunings = [&] { return engine_.CallsTo("fnSetRXFrequency").size(); };
    const size_t atStart = tunings();

    // No status yet: the panel is empty, a click does nothing.
    Click(100);
    WaitHandled();
    EXPECT_EQ(tunings(), atStart);

    // "RX Mode" before any frame: the display counts in pixels, 100 * 3.90625 Hz.
    Status(0);
    Click(100);
    ASSERT_TRUE(engine_.WaitForCall("fnSetRXFrequency 391 50 0", kTimeoutMs));

    // After a spectrum frame over 1000..2000 Hz: the edges, with any button, and the marker.
    Frame(1500);
    Click(0);
    ASSERT_TRUE(engine_.WaitForCall("fnSetRXFrequency 1000 50 0", kTimeoutMs));
    const ScreenCapture shown = WaitForScope([](const ScreenCapture& c) { return !c.ColumnsWith(kRed).empty(); });
    Click(shown.Width(), WM_RBUTTONDOWN);
    ASSERT_TRUE(engine_.WaitForCall("fnSetRXFrequency 2000 50 0", kTimeoutMs));
    const std::vector<int> red = shown.ColumnsWith(kRed);
    ASSERT_EQ(red.size(), 1u);
    Click(red[0], WM_MBUTTONDOWN);
    WaitHandled();
    const std::string tuned = engine_.CallsTo("fnSetRXFrequency").back();
    const int hz = std::stoi(tuned.substr(std::string("fnSetRXFrequency ").size()));
    EXPECT_NEAR(hz, 1500, 1000.0 / shown.Width()) << "within a pixel of the marker: " << tuned;

    // Any other state: nothing.
    const size_t before = tunings();
    for (int32_t status : {1, 17}) {
        Status(status);
        Click(100);
        Click(20, WM_RBUTTONDOWN);
    }
    WaitHandled();
    EXPECT_EQ(tunings(), before);
}

TEST_F(FaralonDisplayTest, RXistTXCopiesTheReceiveFrequencyWhetherOrNotTheEngineRuns) {
    StartRunning();
    const auto txCalls = [&] { return engine_.CallsTo("fnSetTXFrequency").size(); };
    // Before any notification the label reads "0".
    PressButton(id::kRXistTX);
    ASSERT_TRUE(engine_.WaitForCall("fnSetTXFrequency 0", kTimeoutMs));
    EXPECT_EQ(ControlText(panel_, id::kTXFrequenz), "0");

    Frame(1234);
    PressButton(id::kRXistTX);
    ASSERT_TRUE(engine_.WaitForCall("fnSetTXFrequency 1234", kTimeoutMs));
    EXPECT_EQ(ControlText(panel_, id::kTXFrequenz), " 1234") << "the label's text, blank included";

    Post(host::kStopSoundcard);
    ASSERT_TRUE(host::WaitUntil([&] { return Ready() == "0"; }, kTimeoutMs));
    Frame(-20);
    PressButton(id::kRXistTX);
    ASSERT_TRUE(engine_.WaitForCall("fnSetTXFrequency -20", kTimeoutMs));
    EXPECT_EQ(ControlText(panel_, id::kTXFrequenz), "-20");
    EXPECT_EQ(txCalls(), 4u) << "the start's own call and one per press";
}

// Real-timer case: the 300 ms timer.
TEST_F(FaralonDisplayTest, WhileTheHostAsksForItTheTransmitFrequencyFollowsEvery300Ms) {
    StartRunning();
    Frame(1700);
    WaitHandled();
    EXPECT_TRUE(engine_.CallsTo("fnSetTXFrequency 1700").empty()) << "not before the host asks";

    Post(host::kTxTracksRx, 1);
    // Changed or not, again and again.
    ASSERT_TRUE(engine_.WaitForCall("fnSetTXFrequency 1700", kTimeoutMs, 3));
    EXPECT_EQ(ControlText(panel_, id::kTXFrequenz), " 1700");

    Post(host::kTxTracksRx, 2);
    WaitHandled();
    const size_t following = engine_.CallsTo("fnSetTXFrequency").size();
    // Three ticks and more of the 300 ms timer.
    EXPECT_TRUE(host::HoldsFor([&] { return engine_.CallsTo("fnSetTXFrequency").size() == following; }, 1000));
}

TEST_F(FaralonDisplayTest, WaterfallToggleClearsTheDisplayAndWidensANarrowBand) {
    StartRunning();
    EXPECT_EQ(Ask(id::kFWeite, TBM_GETLINESIZE), 1);
    EXPECT_EQ(Ask(id::kFWeite, TBM_GETPAGESIZE), 5);
    Frame(1500);
    WaitForScope([](const ScreenCapture& c) { return !c.ColumnsWith(kRed).empty(); });

    // Either way, the display is cleared; below 2500 Hz the band becomes 2500 Hz wide.
    PressButton(id::kWaterfall);
    ASSERT_TRUE(host::WaitUntil([&] { return Ask(id::kFWeite, TBM_GETPOS) == 2500; }, kTimeoutMs));
    EXPECT_EQ(Ask(id::kWaterfall, BM_GETCHECK), BST_CHECKED);
    const ScreenCapture cleared =
        WaitForScope([](const ScreenCapture& c) { return c.CountOther(GetSysColor(COLOR_WINDOW)) == 0; });
    EXPECT_EQ(cleared.CountOther(GetSysColor(COLOR_WINDOW)), 0);

    PressButton(id::kWaterfall);
    WaitHandled();
    EXPECT_EQ(Ask(id::kWaterfall, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(Ask(id::kFWeite, TBM_GETPOS), 2500);

    SendMessageA(host::Control(panel_, id::kFWeite), TBM_SETPOS, TRUE, 3000);
    PressButton(id::kWaterfall);
    WaitHandled();
    EXPECT_EQ(Ask(id::kFWeite, TBM_GETPOS), 3000);
}

// The stand-in's stream ends with the engine: no more notifications after a stop, and an end
// while it plays is as orderly as any other.
TEST_F(FaralonDisplayTest, StandinStreamStopsWithTheEngineAndFaralonStillEndsInOrder) {
    engine_.SetPlayScript("CHARS 65 oops\nSTATUS 0\nINTERVAL 10\nCHARS 65\nLOOP\n");
    host::ModuleProcess& process = StartRunning();
    EXPECT_EQ(engine_.CallsTo("playScriptLineSkipped"), (std::vector<std::string>{"playScriptLineSkipped 1"}));
    ASSERT_TRUE(host::WaitUntil([&] { return Slot("POS") != "(none)"; }, kTimeoutMs)) << "the stream plays";

    Post(host::kStopSoundcard);
    // "READY" drops once fnStopSoundCard has returned; whatever the stream posted before is
    // handled before a notification posted now.
    ASSERT_TRUE(host::WaitUntil([&] { return Ready() == "0"; }, kTimeoutMs));
    Status(1);
    ASSERT_TRUE(host::WaitUntil([&] { return StatusText() == "TX Mode"; }, kTimeoutMs));
    const std::string stoppedAt = Slot("POS");
    // The script's interval is 10 ms: a stream still playing would move the ring within this.
    EXPECT_TRUE(host::HoldsFor([&] { return Slot("POS") == stoppedAt; }, 300));

    // Played again by a new start, and still playing when Faralon ends.
    Post(host::kStartSoundcard);
    ASSERT_TRUE(host::WaitUntil([&] { return StatusText() == "RX Mode"; }, kTimeoutMs));
    PostMessageA(panel_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process.WaitForExit(kTimeoutMs));
    EXPECT_EQ(process.ExitCode(), 0u);
    EXPECT_EQ(Ready(), "0");
}

// The edge labels at the panel widths the demo (600) and the README's pictures (520) use. Their
// text arrives while they still stand at their designed size, too narrow for it, and the host's
// window command then lays them out wider: what shows must be the text in full on one line, not
// the old narrow rendering with the new one around it.
struct EdgeLabelCase {
    int width, height;
};

class EdgeLabelTest : public FaralonDisplayTest, public ::testing::WithParamInterface<EdgeLabelCase> {};

// Where a label shows anything but its background (its top left pixel): the columns and rows
// of all of it, and the columns of its top row.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    int topRowLeft = -1, topRowRight = -1;
};

Ink InkOf(const ScreenCapture& label) {
    Ink ink;
    const COLORREF background = label.At(0, 0);
    for (int y = 0; y < label.Height(); ++y) {
        for (int x = 0; x < label.Width(); ++x) {
            if (label.At(x, y) == background) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (x > ink.right) ink.right = x;
            if (ink.top < 0) ink.top = y;
            ink.bottom = y;
            if (y != ink.top) continue;
            if (ink.topRowLeft < 0) ink.topRowLeft = x;
            ink.topRowRight = x;
        }
    }
    return ink;
}

// The height of a line of the font the panel's labels use.
int LabelLineHeightPx() {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

TEST_P(EdgeLabelTest, ReadInFullOnOneLineOnceLaidOut) {
    PutSetting("WIDTH", std::to_string(GetParam().width));
    PutSetting("HEIGHT", std::to_string(GetParam().height));
    StartRunning();
    Frame(1500);
    WaitHandled();
    ASSERT_EQ(ControlText(panel_, id::kStartfrequenz), " 1000Hz");
    Post(host::kWindowCommand, host::kWindowNotTopmost);
    WaitHandled();

    const int lineHeight = LabelLineHeightPx();
    // Left-aligned and right-aligned: the text must stop short of the far edge.
    for (auto [label, leftAligned] : {std::pair{id::kStartfrequenz, true}, std::pair{id::kEndFrequenz, false}}) {
        SCOPED_TRACE(ControlText(panel_, label));
        ScreenCapture shown;
        Ink ink;
        const auto readsInFull = [&] {
            shown = ScreenCapture::ClientArea(host::Control(panel_, label));
            ink = InkOf(shown);
            const int width = shown.Width();
            return ink.left >= 0 && ink.bottom - ink.top < lineHeight &&
                   ink.topRowRight - ink.topRowLeft > width / 2 &&
                   (leftAligned ? ink.right < width - 1 : ink.left > 0);
        };
        // The platform paints the moved labels once Faralon's thread has nothing else to do.
        EXPECT_TRUE(host::WaitUntil(readsInFull, kTimeoutMs))
            << "ink from column " << ink.left << " to " << ink.right << " of " << shown.Width() << ", rows "
            << ink.top << " to " << ink.bottom << " (one line: fewer than " << lineHeight << "), top row from "
            << ink.topRowLeft << " to " << ink.topRowRight;
    }
}

INSTANTIATE_TEST_SUITE_P(Faralon, EdgeLabelTest, ::testing::Values(EdgeLabelCase{600, 340}, EdgeLabelCase{520, 260}),
                         [](const ::testing::TestParamInfo<EdgeLabelCase>& param) {
                             return "Width" + std::to_string(param.param.width);
                         });

}  // namespace
}  // namespace tolmira::testing
