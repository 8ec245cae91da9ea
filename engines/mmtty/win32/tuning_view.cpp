/*
 * Draws the tuning display as a window class of its own. The parent pushes spectrum bins and
 * marker tones in, and each change asks for a repaint. Painting draws into an off-screen
 * PixelImage that is then copied to the screen in one step. Each view owns a TuningState, handed
 * over on WM_NCCREATE and deleted on WM_NCDESTROY, and a click goes back to the parent as a
 * frequency.
 */
#include "engines/mmtty/win32/tuning_view.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/win32/gdi_objects.h"
#include "common/win32/window_class.h"
#include "common/win32/window_procedure.h"
#include "engines/mmtty/program_ids.h"
#include "engines/mmtty/tuning_scale.h"

namespace tolmira::mmtty {

namespace {

constexpr COLORREF kTrace = RGB(0, 200, 0);
constexpr COLORREF kMarkColour = RGB(255, 220, 0);
constexpr COLORREF kSpaceColour = RGB(0, 200, 255);

// The last values pushed in; painting reads only these.
struct TuningState {
    int markHz = 0;
    int spaceHz = 0;
    std::vector<int32_t> bins;
    double binHz = 1.0;
    PixelImage image;
    // Made once: the display draws ten frames a second.
    SolidPen trace{kTrace};
    SolidPen markPen{kMarkColour};
    SolidPen spacePen{kSpaceColour};
};

void DrawMarker(HDC dc, const TuningScale& scale, int hz, int heightPx, SolidPen& colour) {
    PenSelection pen(dc, colour.Get());
    int x = scale.ColumnOf(hz);
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, x, heightPx);
}

void PaintContent(HDC dc, const RECT& area, TuningState& state) {
    const int width = area.right, height = area.bottom;
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TuningScale scale(width);
    if (!state.bins.empty()) {
        PenSelection pen(dc, state.trace.Get());
        // Each pixel column gets a first..last range of bins and draws the tallest of them, so a
        // narrow peak still shows when bins outnumber columns.
        auto columns = scale.BinsPerColumn(state.binHz, static_cast<int>(state.bins.size()));
        for (int x = 0; x < width; ++x) {
            int32_t peak = 0;
            for (int bin = columns[x].first; bin <= columns[x].second; ++bin) peak = std::max(peak, state.bins[bin]);
            // Heights are clamped to 0..100 and scaled to the view: peak 50 in a 91 px view gives
            // top = 90 - 45 = 45, halfway up.
            int top = height - 1 - static_cast<int>(std::clamp(peak, 0, 100) * (height - 1) / 100);
            MoveToEx(dc, x, height - 1, nullptr);
            LineTo(dc, x, top);
        }
    }
    DrawMarker(dc, scale, state.markHz, height, state.markPen);
    DrawMarker(dc, scale, state.spaceHz, height, state.spacePen);
}

void OnPaint(HWND view, TuningState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(view, &paint);
    RECT area;
    GetClientRect(view, &area);
    // A null image means nothing is drawn this time.
    if (HDC image = state.image.Prepare(area.right, area.bottom)) {
        PaintContent(image, area, state);
        BitBlt(dc, 0, 0, area.right, area.bottom, image, 0, 0, SRCCOPY);
    }
    EndPaint(view, &paint);
}

LRESULT CALLBACK TuningProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    // The view takes its state over when it is created and deletes it when it goes.
    if (message == WM_NCCREATE) {
        // The parameter points at CreateTuningView's unique_ptr; release hands the state to the
        // view, so that pointer frees nothing when it goes.
        AttachState(view, CreationParameter<std::unique_ptr<TuningState>>(lParam)->release());
    }
    TuningState* state = AttachedState<TuningState>(view);
    switch (message) {
        case WM_PAINT:
            if (state) OnPaint(view, *state);
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased: the black fill happens in the off-screen image, so
            // the screen is not cleared between frames.
            return 1;
        case WM_LBUTTONDOWN: {
            RECT area;
            GetClientRect(view, &area);
            // The low word is cast to short to keep a negative x signed.
            int hz = TuningScale(area.right).ClickHz(static_cast<short>(LOWORD(lParam)));
            PostMessageA(GetParent(view), kTuneClickMessage, static_cast<WPARAM>(hz), 0);
            return 0;
        }
        case WM_NCDESTROY:
            // Detached after deleting so that later messages find no state.
            delete state;
            AttachState<TuningState>(view, nullptr);
            return 0;
        default:
            return DefWindowProcA(view, message, wParam, lParam);
    }
}

}  // namespace

HWND CreateTuningView(HWND parent, HINSTANCE instance, int id) {
    RegisterWindowClass(instance, kTuningClass, TuningProc, -1, IDC_CROSS);
    auto state = std::make_unique<TuningState>();
    return CreateWindowExA(WS_EX_CLIENTEDGE, kTuningClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, &state);
}

// ShowStatus calls this after every change; the view repaints only when a marker has moved.
void SetTuningMarkers(HWND view, int markHz, int spaceHz) {
    TuningState* state = AttachedState<TuningState>(view);
    if (!state || (state->markHz == markHz && state->spaceHz == spaceHz)) return;
    state->markHz = markHz;
    state->spaceHz = spaceHz;
    InvalidateRect(view, nullptr, FALSE);
}

void SetTuningSpectrum(HWND view, const int32_t* bins, int count, double binHz) {
    TuningState* state = AttachedState<TuningState>(view);
    if (!state) return;
    // Copied on each call, so the caller's buffer may change afterwards.
    state->bins.assign(bins, bins + count);
    state->binHz = binHz;
    InvalidateRect(view, nullptr, FALSE);
}

}  // namespace tolmira::mmtty
