/*
 * Copies a window's client area from the screen into a top-down 32-bit DIB section, converts each
 * pixel to a COLORREF and keeps them row by row. The pixel, column, row and count queries read
 * only that copy, and SaveBmp writes it back out in BMP layout. What is captured is whatever the
 * screen shows there, covering windows included.
 */
#include "tools/host/screen_capture.h"

#include <cstdint>
#include <fstream>

namespace tolmira::host {

ScreenCapture ScreenCapture::ClientArea(HWND window) {
    ScreenCapture capture;
    RECT client{};
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return capture;
    POINT origin{0, 0};
    // The client origin in screen coordinates is where BitBlt reads from.
    ClientToScreen(window, &origin);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory && bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY)) {
            // Finishes pending GDI work so the bits are complete before they are read directly.
            GdiFlush();
            capture.width_ = client.right;
            capture.height_ = client.bottom;
            const auto* row = static_cast<const uint32_t*>(bits);
            capture.pixels_.reserve(static_cast<size_t>(client.right) * client.bottom);
            for (int k = 0; k < client.right * client.bottom; ++k) {
                const uint32_t bgr = row[k];  // 0x00RRGGBB in a 32-bit DIB
                // COLORREF keeps red in the low byte, so channels are swapped: pure red 0x00FF0000
                // becomes RGB(255,0,0), which is 0x000000FF.
                capture.pixels_.push_back(RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF));
            }
        }
        // The previous object is put back before the bitmap is deleted, since GDI does not delete
        // a bitmap still selected into a DC.
        SelectObject(memory, previous);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

COLORREF ScreenCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    // Row-major: in a 100-pixel-wide capture, (3, 2) is element 203.
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

std::vector<int> ScreenCapture::ColumnsWith(COLORREF colour) const {
    std::vector<int> columns;
    for (int x = 0; x < width_; ++x) {
        // Each column is scanned fully through RowsWith, so the cost is width times height.
        if (!RowsWith(x, colour).empty()) columns.push_back(x);
    }
    return columns;
}

std::vector<int> ScreenCapture::RowsWith(int x, COLORREF colour) const {
    std::vector<int> rows;
    for (int y = 0; y < height_; ++y) {
        if (At(x, y) == colour) rows.push_back(y);
    }
    return rows;
}

int ScreenCapture::CountOther(COLORREF colour) const {
    int count = 0;
    for (COLORREF pixel : pixels_) count += pixel != colour;
    return count;
}

bool ScreenCapture::SaveBmp(const std::string& path) const {
    if (Empty()) return false;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width_;
    info.biHeight = -height_;  // top-down, as captured
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD pixelBytes = static_cast<DWORD>(pixels_.size() * 4);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;  // "BM"
    // The pixels follow both headers, 14 + 40 = 54 bytes in, so a 10 by 10 capture makes a
    // 454-byte file.
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + pixelBytes;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info), sizeof info);
    for (COLORREF pixel : pixels_) {
        // Reverses the swap made at capture: blue, green, red, then a zero byte per pixel.
        const unsigned char bgra[4] = {GetBValue(pixel), GetGValue(pixel), GetRValue(pixel), 0};
        file.write(reinterpret_cast<const char*>(bgra), sizeof bgra);
    }
    // The stream's state covers both a file that did not open and a failed write.
    return static_cast<bool>(file);
}

}  // namespace tolmira::host
