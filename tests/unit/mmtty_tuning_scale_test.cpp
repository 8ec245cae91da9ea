/*
 * Checks that TuningScale maps tones and clicks to the same pixel column, and that it gives each
 * column only FFT bins near that column's own frequencies.
 */
#include "engines/mmtty/tuning_scale.h"

#include <gtest/gtest.h>

namespace tolmira::mmtty {
namespace {

TEST(MmttyTuningScale, ClicksAndTonesMeetInTheSameColumn) {
    struct Case {
        int widthPx;
        double hz;
        int column;
    };
    // The cases fit 300 Hz at column 0 and 10 Hz per column at width 300. For example, 2125 Hz
    // gives (2125 - 300) / 10 = 182.5, so column 182. Tones outside the range clamp to the first
    // or last column.
    const Case cases[] = {{300, 300, 0}, {300, 2125, 182}, {300, 2295, 199}, {300, 3299, 299},
                          {300, 3300, 299}, {300, 100, 0},  {600, 2125, 365}, {1, 2125, 0}};
    for (const Case& c : cases) {
        TuningScale scale(c.widthPx);
        int column = scale.ColumnOf(c.hz);
        EXPECT_EQ(column, c.column) << c.widthPx << " " << c.hz;
        // A click on a tone's column tunes within that column.
        int clicked = scale.ClickHz(column);
        EXPECT_EQ(scale.ColumnOf(clicked), column) << c.widthPx << " " << c.hz;
    }
}

TEST(MmttyTuningScale, EveryColumnShowsBinsOfItsOwnFrequencies) {
    for (int width : {50, 300, 1000, 4000}) {
        TuningScale scale(width);
        auto bins = scale.BinsPerColumn(3.90625, 1024);
        ASSERT_EQ(bins.size(), static_cast<size_t>(width));
        for (int x = 0; x < width; ++x) {
            auto [first, last] = bins[x];
            EXPECT_LE(first, last);
            // Each bin shown lies within the column, or is the one bin under a narrow column.
            double columnLowHz = scale.HzAt(x) - 3.90625, columnHighHz = scale.HzAt(x + 1) + 3.90625;
            EXPECT_GE(first * 3.90625, columnLowHz) << width << " " << x;
            EXPECT_LE(last * 3.90625, columnHighHz) << width << " " << x;
            if (x > 0) {
                // Bin ranges never step backwards from one column to the next.
                EXPECT_GE(first, bins[x - 1].first);
            }
        }
    }
}

}  // namespace
}  // namespace tolmira::mmtty
