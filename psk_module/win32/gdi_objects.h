// GDI objects released by scope: a window's device context for the length of one frame, a pen
// selected into a context, and an off-screen image that lives as long as its owner.
#pragma once

#include <windows.h>

#include <atomic>

namespace tolmira::psk {

// GDI objects (contexts, pens, bitmaps) the program holds now. Every one is made and released
// through these wrappers, which keep the count: under Wine a process's GDI count cannot be read
// from outside, so a soak test asks the panel for this one (kGdiObjectsMessageName).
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

// A solid one-pixel pen selected into a context; the previous pen comes back before it is deleted.
class SelectedPen {
public:
    SelectedPen(HDC dc, COLORREF colour) : dc_(dc), pen_(gdi_count::Made(CreatePen(PS_SOLID, 1, colour))) {
        previous_ = pen_ ? SelectObject(dc_, pen_) : nullptr;
    }
    ~SelectedPen() {
        if (previous_) SelectObject(dc_, previous_);
        if (pen_ && DeleteObject(pen_)) gdi_count::Released();
    }
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HGDIOBJ previous_ = nullptr;
};

// A memory bitmap with its own context that keeps its pixels between uses. It is made anew,
// empty, only when a different size is asked for.
class OffscreenImage {
public:
    OffscreenImage() = default;
    ~OffscreenImage() { Release(); }
    OffscreenImage(const OffscreenImage&) = delete;
    OffscreenImage& operator=(const OffscreenImage&) = delete;

    // The image's context, widthPx x heightPx, compatible with `like`; null when it cannot be made.
    HDC Prepare(HDC like, int widthPx, int heightPx) {
        if (dc_ && widthPx == widthPx_ && heightPx == heightPx_) return dc_;
        Release();
        dc_ = gdi_count::Made(CreateCompatibleDC(like));
        bitmap_ = gdi_count::Made(CreateCompatibleBitmap(like, widthPx, heightPx));
        if (!dc_ || !bitmap_) {
            Release();
            return nullptr;
        }
        previous_ = SelectObject(dc_, bitmap_);
        widthPx_ = widthPx;
        heightPx_ = heightPx;
        return dc_;
    }

private:
    void Release() {
        if (dc_ && previous_) SelectObject(dc_, previous_);
        if (bitmap_ && DeleteObject(bitmap_)) gdi_count::Released();
        if (dc_ && DeleteDC(dc_)) gdi_count::Released();
        dc_ = nullptr;
        bitmap_ = nullptr;
        previous_ = nullptr;
        widthPx_ = heightPx_ = 0;
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    int widthPx_ = 0, heightPx_ = 0;
};

}  // namespace tolmira::psk
