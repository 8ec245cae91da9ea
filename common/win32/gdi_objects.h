// GDI objects released by scope: a window's device context for the length of one frame, pens
// and an image in memory that live as long as their owner, and a pen's selection into a context.
#pragma once

#include <windows.h>

#include <atomic>

namespace tolmira {

// GDI objects (contexts, pens, bitmaps) the program holds now. Every one is made and released
// through these wrappers, which keep the count: under Wine a process's GDI count cannot be read
// from outside, so a soak test asks the program for this one (Faralon: kGdiObjectsMessageName).
inline std::atomic<long> gdiObjectsHeld{0};

namespace gdi_count {
template <typename Handle>
Handle Made(Handle handle) {
    if (handle) ++gdiObjectsHeld;
    return handle;
}
inline void Released() {
    --gdiObjectsHeld;
}
}  // namespace gdi_count

// GetDC for the window, ReleaseDC when the frame is done.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(gdi_count::Made(GetDC(window))) {}
    ~WindowDc() {
        if (dc_ && ReleaseDC(window_, dc_)) gdi_count::Released();
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A solid one-pixel pen, made on first use and kept for the owner's life: a display that draws
// ten frames a second makes no GDI object per frame.
class SolidPen {
public:
    explicit SolidPen(COLORREF colour) : colour_(colour) {}
    ~SolidPen() {
        if (pen_ && DeleteObject(pen_)) gdi_count::Released();
    }
    SolidPen(const SolidPen&) = delete;
    SolidPen& operator=(const SolidPen&) = delete;

    HPEN Get() {
        if (!pen_) pen_ = gdi_count::Made(CreatePen(PS_SOLID, 1, colour_));
        return pen_;
    }

private:
    COLORREF colour_;
    HPEN pen_ = nullptr;
};

// A pen selected into a context for a scope; the previous pen comes back at its end.
class PenSelection {
public:
    PenSelection(HDC dc, HPEN pen) : dc_(dc), previous_(pen ? SelectObject(dc, pen) : nullptr) {}
    ~PenSelection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    PenSelection(const PenSelection&) = delete;
    PenSelection& operator=(const PenSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A 32-bit top-down image in memory with its own context, whose pixels the program writes
// directly (0x00RRGGBB). It is made anew only when a different size is asked for.
class PixelImage {
public:
    PixelImage() = default;
    ~PixelImage() { Release(); }
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    // The image's context, widthPx x heightPx; null when it cannot be made.
    HDC Prepare(int widthPx, int heightPx) {
        if (dc_ && widthPx == widthPx_ && heightPx == heightPx_) return dc_;
        Release();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = widthPx;
        info.bmiHeader.biHeight = -heightPx;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = gdi_count::Made(CreateCompatibleDC(nullptr));
        void* bits = nullptr;
        bitmap_ = gdi_count::Made(CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!dc_ || !bitmap_ || !bits) {
            Release();
            return nullptr;
        }
        previous_ = SelectObject(dc_, bitmap_);
        pixels_ = static_cast<DWORD*>(bits);
        widthPx_ = widthPx;
        heightPx_ = heightPx;
        return dc_;
    }

    // Row-major pixels of the prepared image; GDI drawing into it is flushed first.
    DWORD* Pixels() {
        GdiFlush();
        return pixels_;
    }

private:
    void Release() {
        if (dc_ && previous_) SelectObject(dc_, previous_);
        if (bitmap_ && DeleteObject(bitmap_)) gdi_count::Released();
        if (dc_ && DeleteDC(dc_)) gdi_count::Released();
        dc_ = nullptr;
        bitmap_ = nullptr;
        previous_ = nullptr;
        pixels_ = nullptr;
        widthPx_ = heightPx_ = 0;
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    DWORD* pixels_ = nullptr;
    int widthPx_ = 0, heightPx_ = 0;
};

}  // namespace tolmira
