#include "psk_module/win32/scope_display.h"

#include <windowsx.h>
#include <commctrl.h>

#include "psk_module/display_frame.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/win32/engine_window.h"
#include "psk_module/win32/faralon_module.h"
#include "psk_module/win32/main_window.h"

namespace tolmira::psk {

namespace {

// A click retunes with this search range, whatever the exchange file holds.
constexpr int32_t kClickSearchRangeHz = 50;
// The waterfall's new line is its top row, y = 1 in the waterfall's coordinates.
constexpr double kWaterfallTopRow = 1;

struct ClientSize {
    int widthPx = 0, heightPx = 0;
};

ClientSize ClientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// Labels are rewritten only when their text changes, so that a steady band does not repaint
// them at every frame.
void ShowLabel(const Panel& panel, int controlId, const std::string& text) {
    if (panel.Text(controlId) != text) panel.SetText(controlId, text);
}

// Common to both kinds of frame: the shown band from CenterFrequency and FWeite, and its edges.
FrameSpan StartFrame(const Faralon& module) {
    const auto bandWidthHz =
        static_cast<int32_t>(SendMessageA(module.panel.Control(id::kFWeite), TBM_GETPOS, 0, 0));
    FrameSpan span = FrameStart(module.settings.centerFrequency, bandWidthHz);
    ShowLabel(module.panel, id::kStartfrequenz, span.startLabel);
    ShowLabel(module.panel, id::kEndFrequenz, span.endLabel);
    return span;
}

// One array per frame, zero-filled; the engine is asked only for the shown bins.
SpectrumData FetchSpectrum(Faralon& module, const FrameSpan& span) {
    SpectrumData magnitudes{};
    if (span.bins) module.engine.GetFFTData(magnitudes.data(), span.bins->first, span.bins->last);
    return magnitudes;
}

double MarkerX(const Faralon& module) {
    return MarkerPosition(module.receiveFrequencyHz);
}

void FillBackground(HDC dc, ClientSize size) {
    RECT area{0, 0, size.widthPx, size.heightPx};
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
}

// The marker runs from its upper end down, so that its lower end lands on the bottom row and a
// marker P per cent high covers P per cent of the rows.
void DrawMarker(HDC dc, ScopeDisplay& display, const Segment& marker, ClientSize size) {
    const ScopeCoordinates& coordinates = display.coordinates;
    const PixelPoint bottom = coordinates.ToPixel(marker.x0, marker.y0, size.widthPx, size.heightPx);
    const PixelPoint top = coordinates.ToPixel(marker.x1, marker.y1, size.widthPx, size.heightPx);
    PenSelection pen(dc, display.markerPen.Get());
    MoveToEx(dc, top.x, top.y, nullptr);
    LineTo(dc, bottom.x, bottom.y);
}

// Each segment starts where the one before ended, so the whole trace is one polyline; it draws
// the same pixels as the segments one by one (each without its end point, the next one's start).
void DrawTrace(HDC dc, ScopeDisplay& display, const std::vector<Segment>& segments, ClientSize size) {
    const ScopeCoordinates& coordinates = display.coordinates;
    PenSelection pen(dc, display.tracePen.Get());
    std::vector<POINT>& points = display.tracePoints;
    auto flush = [&] {
        if (points.size() >= 2) Polyline(dc, points.data(), static_cast<int>(points.size()));
        points.clear();
    };
    for (const Segment& segment : segments) {
        const PixelPoint from = coordinates.ToPixel(segment.x0, segment.y0, size.widthPx, size.heightPx);
        const PixelPoint to = coordinates.ToPixel(segment.x1, segment.y1, size.widthPx, size.heightPx);
        if (points.empty() || points.back().x != from.x || points.back().y != from.y) {
            flush();
            points.push_back({from.x, from.y});
        }
        points.push_back({to.x, to.y});
    }
    flush();
}

// Down one pixel: Scope's pixels, as far as Scope1's size reaches, one row lower in one
// overlapping copy (the platform copies as if through a buffer). The top row keeps its old
// pixels until the new line is drawn over it.
void ScrollDownOnePixel(const Panel& panel, HDC scopeDc) {
    const ClientSize size = ClientSizeOf(panel.Control(id::kScope1));
    if (size.widthPx <= 0 || size.heightPx <= 0) return;
    BitBlt(scopeDc, 0, 1, size.widthPx, size.heightPx - 1, scopeDc, 0, 0, SRCCOPY);
}

DWORD ImagePixel(COLORREF colour) {
    return static_cast<DWORD>(GetRValue(colour)) << 16 | static_cast<DWORD>(GetGValue(colour)) << 8 | GetBValue(colour);
}

// The new line over row `row` of Scope: that row as it stands, with the dots and the marker
// written over it in memory, copied back in one go. Later dots overwrite earlier ones in a
// column, and dots outside Scope are left out, as pixels set one by one would be.
void DrawNewLine(HDC scopeDc, ScopeDisplay& display, const std::vector<WaterfallDot>& dots, int markerX, int row,
                 ClientSize size) {
    if (row < 0 || row >= size.heightPx || size.widthPx <= 0) return;
    PixelImage& line = display.newLine;
    HDC lineDc = line.Prepare(size.widthPx, 1);
    if (!lineDc) return;
    BitBlt(lineDc, 0, 0, size.widthPx, 1, scopeDc, 0, row, SRCCOPY);
    DWORD* pixels = line.Pixels();
    const ScopeCoordinates& coordinates = display.coordinates;
    for (const WaterfallDot& dot : dots) {
        const int x = coordinates.ToPixel(dot.x, kWaterfallTopRow, size.widthPx, size.heightPx).x;
        if (x >= 0 && x < size.widthPx) pixels[x] = ImagePixel(RGB(dot.shade, dot.shade, 255));
    }
    if (markerX >= 0 && markerX < size.widthPx) pixels[markerX] = ImagePixel(kMarkerColour);
    BitBlt(scopeDc, 0, row, size.widthPx, 1, lineDc, 0, 0, SRCCOPY);
}

void OnMouseButtonDown(Faralon& module, HWND scope, int pixelX) {
    const std::optional<int32_t> frequencyHz =
        ClickToTune(StatusPanelText(module.panel), module.display.coordinates, pixelX, ClientSizeOf(scope).widthPx);
    if (frequencyHz) module.engine.SetRXFrequency(*frequencyHz, kClickSearchRangeHz, 0);
}

}  // namespace

LRESULT CALLBACK ScopeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Faralon* module = ModuleOfControl(window);
    if (!module) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            OnMouseButtonDown(*module, window, GET_X_LPARAM(lParam));
            return 0;
        case WM_XBUTTONDOWN:
            OnMouseButtonDown(*module, window, GET_X_LPARAM(lParam));
            return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void DrawSpectrum(Faralon& module) {
    const FrameSpan span = StartFrame(module);
    HWND scope = module.panel.Control(id::kScope);
    const ClientSize size = ClientSizeOf(scope);
    WindowDc dc(scope);
    FillBackground(dc, size);
    ScopeDisplay& display = module.display;
    display.coordinates = ScopeCoordinates::Spectrum(span);
    RECT outer{};
    GetWindowRect(scope, &outer);
    DrawMarker(dc, display, SpectrumMarker(MarkerX(module), outer.bottom - outer.top), size);
    const SpectrumData magnitudes = FetchSpectrum(module, span);
    DrawTrace(dc, display, SpectrumSegments(span, magnitudes), size);
}

void DrawWaterfallLine(Faralon& module) {
    const FrameSpan span = StartFrame(module);
    HWND scope = module.panel.Control(id::kScope);
    const ClientSize size = ClientSizeOf(scope);
    ScopeDisplay& display = module.display;
    display.coordinates = ScopeCoordinates::Waterfall(span);
    WindowDc dc(scope);
    ScrollDownOnePixel(module.panel, dc);
    const SpectrumData magnitudes = FetchSpectrum(module, span);
    const PixelPoint marker =
        display.coordinates.ToPixel(MarkerX(module), kWaterfallTopRow, size.widthPx, size.heightPx);
    DrawNewLine(dc, display, WaterfallDots(span, magnitudes, module.settings.displayLight), marker.x, marker.y, size);
}

void ClearScope(const Faralon& module) {
    HWND scope = module.panel.Control(id::kScope);
    WindowDc dc(scope);
    FillBackground(dc, ClientSizeOf(scope));
}

}  // namespace tolmira::psk
