/*
 * Checks MainWindowLayout and ToPixels. MainWindowLayout places the panel's controls as fractional
 * rectangles from the client size, the status bar height and the level bar height. ToPixels rounds
 * those rectangles to whole pixels. One test compares every control with a table of expected
 * places for a 350 by 300 client. Others cover a hidden or resized status bar, a window lower than
 * its bar, and rounding across many sizes. PanelLayout::Of must return the rectangle stored in
 * controls, and ControlIdOf must give each placed control a distinct non-zero id.
 */
#include "psk_module/main_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/panel_places.h"

namespace tolmira::psk {
namespace {

// Places are doubles, so a tiny tolerance absorbs floating-point noise without hiding a real
// shift.
constexpr double kTolerance = 1e-9;
constexpr int kLevelBarHeightPx = 9;  // Signalstaerke's designed height

TEST(MainLayout, PanelOf350By300WithStatusBar) {
    const std::vector<testing::ExpectedPlace> expected = testing::PanelPlaces350By300(kLevelBarHeightPx);
    const PanelLayout layout = MainWindowLayout(testing::kPlacesClientWidthPx, testing::kPlacesClientHeightPx,
                                                testing::kPlacesStatusBarHeightPx, kLevelBarHeightPx);
    // The table and the layout must list the same controls in the same order, since they are
    // paired by index.
    ASSERT_EQ(expected.size(), layout.controls.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const testing::ExpectedPlace& e = expected[i];
        const PlacedControl& placed = layout.controls[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(placed.control, e.control);
        EXPECT_NEAR(placed.rect.left, e.left, kTolerance);
        EXPECT_NEAR(placed.rect.top, e.top, kTolerance);
        EXPECT_NEAR(placed.rect.width, e.width, kTolerance);
        EXPECT_NEAR(placed.rect.height, e.height, kTolerance);
        // Comparing addresses proves Of returns the stored rectangle itself rather than a copy.
        EXPECT_EQ(&layout.Of(e.control), &placed.rect);
    }
    // 0.99 × 350 + 4 = 350.5, so EndFrequenz's right edge lies half a pixel past the client's
    // right edge.
    EXPECT_NEAR(layout.Of(LayoutControl::EndFrequenz).Right(), 0.99 * 350 + 4, kTolerance);
}

TEST(MainLayout, EveryPlacedControlHasItsOwnPanelControl) {
    std::vector<int> ids;
    for (const PlacedControl& placed : MainWindowLayout(350, 300, 16, kLevelBarHeightPx).controls) {
        const int id = ControlIdOf(placed.control);
        EXPECT_NE(id, 0);
        // ids must be unique across all placed controls.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << id;
        ids.push_back(id);
    }
}

TEST(MainLayout, HiddenStatusBarGivesTheDisplayTheWholeHeight) {
    const PanelLayout layout = MainWindowLayout(350, 300, 0, kLevelBarHeightPx);
    // With no bar Scope gets the whole 300 px share: 210, the same 0.7 fraction checked below.
    // Startfrequenz gets 60 and TXFrequenzText starts at 240.
    EXPECT_NEAR(layout.Of(LayoutControl::Scope).height, 210, kTolerance);
    EXPECT_NEAR(layout.Of(LayoutControl::Startfrequenz).height, 60, kTolerance);
    EXPECT_NEAR(layout.Of(LayoutControl::TXFrequenzText).top, 240, kTolerance);
}

TEST(MainLayout, StatusBarOfAnotherHeightIsSubtracted) {
    // "STATUSBAR" 2 from the start leaves the bar at its designed 17 pixels.
    const PanelLayout layout = MainWindowLayout(350, 300, 17, kLevelBarHeightPx);
    // 300 − 17 = 283 px remain, and Scope takes 0.7 of them, 198.1.
    EXPECT_NEAR(layout.Of(LayoutControl::Scope).height, 0.7 * 283, kTolerance);
}

TEST(MainLayout, WindowLowerThanItsStatusBarCollapsesInsteadOfInverting) {
    // Every one of these heights is at or below the 16 px bar, so the space left would be zero or
    // negative and must clamp to zero.
    for (int clientHeight : {0, 10, 15, 16}) {
        SCOPED_TRACE(clientHeight);
        const PanelLayout layout = MainWindowLayout(350, clientHeight, 16, kLevelBarHeightPx);
        for (const PlacedControl& placed : layout.controls) {
            if (placed.control == LayoutControl::Signalstaerke) continue;  // keeps its own height
            EXPECT_EQ(placed.rect.height, 0);
            EXPECT_GE(placed.rect.top, 0);
            EXPECT_GE(placed.rect.width, 0);
            const PixelRect pixels = ToPixels(placed.rect);
            EXPECT_EQ(pixels.height, 0);
            EXPECT_GE(pixels.width, 0);
        }
        // The Waterfall still starts below the 2 px offset and the 9 px level bar, at 11.
        EXPECT_NEAR(layout.Of(LayoutControl::Waterfall).top, 2 + kLevelBarHeightPx, kTolerance);
    }
}

TEST(MainLayout, PixelsStayWithinHalfAPixelAndNeighboursKeepTouching) {
    // Odd widths and a height of 77 give fractional edges. Each pixel edge must lie within 0.5 of
    // its exact edge, and neighbours must still share edges. That holds when edges, not sizes, are
    // rounded.
    for (int width : {350, 351, 513, 1234}) {
        for (int height : {300, 301, 77}) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height);
            const PanelLayout layout = MainWindowLayout(width, height, 16, kLevelBarHeightPx);
            for (const PlacedControl& placed : layout.controls) {
                const PixelRect p = ToPixels(placed.rect);
                EXPECT_LE(std::abs(p.left - placed.rect.left), 0.5);
                EXPECT_LE(std::abs(p.top - placed.rect.top), 0.5);
                EXPECT_LE(std::abs(p.left + p.width - placed.rect.Right()), 0.5);
                EXPECT_LE(std::abs(p.top + p.height - placed.rect.Bottom()), 0.5);
            }
            auto px = [&layout](LayoutControl c) { return ToPixels(layout.Of(c)); };
            const LayoutControl row[] = {LayoutControl::Startfrequenz, LayoutControl::FWeite,
                                        LayoutControl::RXFrequenzText};
            for (size_t i = 0; i + 1 < std::size(row); ++i)
                EXPECT_EQ(px(row[i]).left + px(row[i]).width, px(row[i + 1]).left);
            const LayoutControl buttons[] = {LayoutControl::RXistTX, LayoutControl::Setup, LayoutControl::Ende,
                                            LayoutControl::EndFrequenz};
            for (size_t i = 0; i + 1 < std::size(buttons); ++i)
                EXPECT_EQ(px(buttons[i]).left + px(buttons[i]).width, px(buttons[i + 1]).left);
            EXPECT_EQ(px(LayoutControl::Scope).top + px(LayoutControl::Scope).height,
                      px(LayoutControl::Startfrequenz).top);
            EXPECT_EQ(px(LayoutControl::RXFrequenzText).top + px(LayoutControl::RXFrequenzText).height,
                      px(LayoutControl::TXFrequenzText).top);
        }
    }
}

TEST(MainLayout, RoundsEdgesToTheNearestPixelKeepingWholeSizes) {
    struct Case { LayoutRect rect; PixelRect pixels; };
    // Each edge is rounded and the size is taken as the difference of the rounded edges. For
    // example, a top of 198.8 becomes 199 and a bottom of 227.2 becomes 227, giving a height of
    // 28. In the last case the bottom of 0.6 rounds to 1, so height 1, while the right edge of 0.4
    // rounds to 0.
    const Case cases[] = {
        {{105, 198.8, 38.5, 28.4}, {105, 199, 39, 28}},    // right edge 143.5 -> 144
        {{145.5, 198.8, 17.5, 28.4}, {146, 199, 17, 28}},  // 145.5 -> 146, 163 stays
        {{163, 200.5, 45.5, 9}, {163, 201, 46, 9}},        // a level bar on a half keeps 9
        {{0.5, 2.5, 2, 1}, {1, 3, 2, 1}},
        {{0, 0, 0.4, 0.6}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ToPixels(c.rect), c.pixels);
    // Across client heights 280 to 319 the level bar's top falls on varying fractions, yet its
    // pixel height must stay exactly 9.
    for (int clientHeight = 280; clientHeight < 320; ++clientHeight) {
        const PanelLayout layout = MainWindowLayout(350, clientHeight, 16, kLevelBarHeightPx);
        EXPECT_EQ(ToPixels(layout.Of(LayoutControl::Signalstaerke)).height, kLevelBarHeightPx) << clientHeight;
    }
}

}  // namespace
}  // namespace tolmira::psk
