// The tuning display's frequency axis: the band from kLowHz to kHighHz spread over the display's
// width, left to right. Pixel column x covers [HzAt(x), HzAt(x + 1)); a click on it tunes there,
// and a tone is drawn in the column that holds it.
#pragma once

#include <cstdint>
#include <vector>

namespace tolmira::mmtty {

class TuningScale {
public:
    static constexpr int kLowHz = 300;
    static constexpr int kHighHz = 3300;

    explicit TuningScale(int widthPx) : widthPx_(widthPx < 1 ? 1 : widthPx) {}

    int WidthPx() const { return widthPx_; }
    double HzAt(double xPx) const;
    // The whole hertz a click on column x tunes to: the column's middle, rounded.
    int ClickHz(int xPx) const;
    // The column of a tone, clamped to the display.
    int ColumnOf(double hz) const;
    // The spectrum's bins (binHz apart) that fall into each column, as [first, last] per column.
    std::vector<std::pair<int, int>> BinsPerColumn(double binHz, int binCount) const;

private:
    int widthPx_;
};

}  // namespace tolmira::mmtty
