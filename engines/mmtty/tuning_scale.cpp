/*
 * Maps between pixel columns and hertz on a linear 300 to 3300 Hz axis, and matches spectrum bins
 * to columns.
 */
#include "engines/mmtty/tuning_scale.h"

#include <algorithm>
#include <cmath>

namespace tolmira::mmtty {

double TuningScale::HzAt(double xPx) const {
    return kLowHz + xPx * (kHighHz - kLowHz) / widthPx_;
}

int TuningScale::ClickHz(int xPx) const {
    // For a width of 300 (10 Hz per column), column 0 gives 300 + 0.5 × 10 = 305 Hz. Clicks
    // outside the display land on the edge columns.
    return static_cast<int>(std::lround(HzAt(std::clamp(xPx, 0, widthPx_ - 1) + 0.5)));
}

int TuningScale::ColumnOf(double hz) const {
    // For a width of 300, 3300 Hz gives column 300, which is clamped to 299.
    double x = std::floor((hz - kLowHz) * widthPx_ / (kHighHz - kLowHz));
    return static_cast<int>(std::clamp(x, 0.0, static_cast<double>(widthPx_ - 1)));
}

std::vector<std::pair<int, int>> TuningScale::BinsPerColumn(double binHz, int binCount) const {
    std::vector<std::pair<int, int>> bins(widthPx_);
    for (int x = 0; x < widthPx_; ++x) {
        // The first bin is at or above the column's left edge, and the last is below its right
        // edge. With 10 Hz columns and binHz 20, column 1 (310 to 320 Hz) gets first 16 and last
        // 15, so it falls back to bin 15.
        int first = static_cast<int>(std::ceil(HzAt(x) / binHz));
        int last = static_cast<int>(std::ceil(HzAt(x + 1) / binHz)) - 1;
        // A column narrower than a bin shows the bin it lies in.
        if (last < first) last = first = static_cast<int>(std::floor(HzAt(x + 0.5) / binHz));
        bins[x] = {std::clamp(first, 0, binCount - 1), std::clamp(last, 0, binCount - 1)};
    }
    return bins;
}

}  // namespace tolmira::mmtty
