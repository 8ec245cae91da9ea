// What a window shows on the screen, read back pixel by pixel. Faralon draws its display
// straight onto the screen and keeps no picture of it, so the screen is the only place to look;
// under Wine a window's own device context cannot be read from another process, the screen's can.
// Used by the display's system tests and by the host tool's screenshots.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tolmira::host {

class ScreenCapture {
public:
    // The client area of `window` as it stands on the screen now. Empty when it cannot be read.
    static ScreenCapture ClientArea(HWND window);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    // RGB(...) of a pixel; CLR_INVALID outside the capture.
    COLORREF At(int x, int y) const;
    // The columns that hold `colour` in at least one row, left to right.
    std::vector<int> ColumnsWith(COLORREF colour) const;
    // The rows of column x that hold `colour`, top to bottom.
    std::vector<int> RowsWith(int x, COLORREF colour) const;
    // How many pixels are not `colour`.
    int CountOther(COLORREF colour) const;
    // As a 32-bit BMP file; false when it cannot be written.
    bool SaveBmp(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<COLORREF> pixels_;  // row by row from the top
};

}  // namespace tolmira::host
