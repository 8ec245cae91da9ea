#include "psk_module/win32/main_window.h"

#include <windows.h>
#include <commctrl.h>

#include "common/win32/self_closing_box.h"
#include "common/win32/window_class.h"
#include "common/win32/window_procedure.h"
#include "psk_module/display_frame.h"
#include "psk_module/engine_status.h"
#include "psk_module/faralon_ids.h"
#include "psk_module/main_layout.h"
#include "psk_module/main_placement.h"
#include "psk_module/win32/command_window.h"
#include "psk_module/win32/engine_window.h"
#include "psk_module/win32/faralon_module.h"
#include "psk_module/win32/scope_display.h"
#include "psk_module/win32/screen_density.h"
#include "psk_module/win32/settings_window.h"

namespace tolmira::psk {

namespace {

constexpr int kDesignWidthPx = 514;
constexpr int kDesignHeightPx = 330;

struct ControlDesign {
    int id;
    const char* className;
    const char* text;
    DWORD style;
    int left, top, width, height;
};

// Designed places at 96 dots per inch; the proportional layout replaces them on the host's
// first window command. The status bar is docked to the bottom edge by the panel itself.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kRightLabel = WS_CHILD | WS_VISIBLE | SS_RIGHT;
const ControlDesign kControls[] = {
    {id::kSignalstaerke, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 224, 256, 49, 9},
    {id::kFWeite, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, 40, 256, 57, 25},
    {id::kScope1, kPictureClass, "", WS_CHILD, 189, 189, 175, 60},
    {id::kWaterfall, "BUTTON", "Waterfall", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 217, 273, 71, 15},
    {id::kEnde, "BUTTON", "Ende", WS_CHILD | BS_PUSHBUTTON, 413, 256, 36, 17},
    {id::kSetup, "BUTTON", "Se&tup", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 343, 256, 49, 17},
    {id::kRXistTX, "BUTTON", "RXF=TXF", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 280, 256, 65, 17},
    {id::kDummy1, kPictureClass, "", WS_CHILD | WS_DISABLED, 280, 8, 25, 25},
    {id::kScope, kScopeClass, "", WS_CHILD | WS_VISIBLE, 0, 184, 175, 60},
    {id::kRXFrequenzText, "STATIC", "RXF:", kLabel, 112, 252, 43, 22},
    {id::kTXFrequenzText, "STATIC", "TXF:", kLabel, 112, 280, 43, 22},
    {id::kTXFrequenzText1, "STATIC", "Hz", kLabel | SS_NOTIFY, 189, 280, 25, 17},
    {id::kTXFrequenz, "STATIC", "0", kRightLabel, 154, 280, 29, 22},
    {id::kRXFrequenzText1, "STATIC", "Hz", kLabel, 189, 252, 25, 17},
    {id::kRXFrequenz, "STATIC", "0", kRightLabel, 154, 252, 25, 17},
    {id::kEndFrequenz, "STATIC", "0", kRightLabel, 440, 256, 49, 17},
    {id::kStartfrequenz, "STATIC", "0", kLabel, 0, 256, 33, 17},
};

void DockStatusBar(const Panel& panel) {
    RECT client{};
    GetClientRect(panel.window, &client);
    MoveWindow(panel.Control(id::kStatusBar), 0, client.bottom - panel.statusBarHeightPx, client.right,
               panel.statusBarHeightPx, TRUE);
}

void AddTooltip(const Panel& panel, HWND tooltips, int controlId, const char* text) {
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = panel.window;
    tool.uId = reinterpret_cast<UINT_PTR>(panel.Control(controlId));
    tool.lpszText = const_cast<char*>(text);
    SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

void CreateControls(const Faralon& module) {
    const HWND window = module.panel.window;
    HINSTANCE instance = module.instance;
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // No own sizing: the panel docks it, 17 pixels as designed, 16 or 0 by the status-bar setting.
    HWND statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE |
                                     CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, 0, 0, 0, window,
                                     reinterpret_cast<HMENU>(id::kStatusBar), instance, nullptr);
    int oneRightEdge = -1;
    SendMessageA(statusBar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&oneRightEdge));
    SendMessageA(statusBar, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Siblings clip each other, so that where the layout overlaps two labels the upper one is
    // drawn whole instead of both painting over each other.
    for (const ControlDesign& design : kControls) {
        HWND control = CreateWindowExA(0, design.className, design.text, design.style | WS_CLIPSIBLINGS,
                                       Designed(design.left), Designed(design.top), Designed(design.width),
                                       Designed(design.height), window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(design.id)), instance, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // The layout lays each frequency over its caption; the captions stay on top, and the
    // right-aligned numbers stay readable at the right end of their wider boxes.
    for (int caption : {id::kRXFrequenzText, id::kTXFrequenzText}) {
        SetWindowPos(module.panel.Control(caption), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SendMessageA(module.panel.Control(id::kSignalstaerke), PBM_SETRANGE32, 0, 100);
    HWND slider = module.panel.Control(id::kFWeite);
    SendMessageA(slider, TBM_SETRANGEMIN, FALSE, 150);
    SendMessageA(slider, TBM_SETRANGEMAX, FALSE, 4000);
    SendMessageA(slider, TBM_SETLINESIZE, 0, 1);
    SendMessageA(slider, TBM_SETPAGESIZE, 0, 5);
    SendMessageA(slider, TBM_SETPOS, TRUE, 1000);

    // Not owned by the panel: an owned topmost tip would keep the panel itself from becoming
    // topmost under Wine, which then slots the panel in below its owned windows.
    HWND tooltips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                    nullptr, nullptr, instance, nullptr);
    AddTooltip(module.panel, tooltips, id::kSetup, "Configure the soundcard setup");
    AddTooltip(module.panel, tooltips, id::kRXistTX, "Set TX-Frequency to actual RX-Frequency");
}

// Which window could not be made, and why; filled in by the panel's creation.
struct CreationFailure {
    const char* window = nullptr;
    DWORD error = 0;
};

// CreateWindowEx's last argument for the panel: the state it keeps, and where its load step
// says what failed.
struct PanelCreation {
    Faralon& module;
    CreationFailure failure;
};

// The load step: both message channels first, then the panel is placed and shown. Without
// either channel Faralon is of no use to a host, so the panel is not made either.
bool LoadStep(Faralon& module, CreationFailure& failure) {
    SetTimer(module.panel.window, kSonstigesAnpassenTimer, kSonstigesAnpassenIntervalMs, nullptr);
    module.dummy1 = module.panel.Control(id::kDummy1);
    if (!module.dummy1) {
        failure = {"message window Dummy1", GetLastError()};
        return false;
    }
    InstallEngineWindowProc(module.dummy1);
    if (!CreateCommandWindow(module)) {
        failure = {"command window DummyForm", GetLastError()};
        return false;
    }
    PlaceMainWindow(module, Placement::ShowNotTopmost);
    ApplyStatusBarSetting(module);
    module.panel.SetText(id::kWaterfall, module.exchange.ReadLanguageText("TEXT", "303", "Waterfall"));
    return true;
}

void ReportCreationFailure(const CreationFailure& failure) {
    ShowSelfClosingBox(std::string("Faralon cannot create its ") + failure.window + ": " +
                           SystemErrorText(failure.error) +
                           "\n\nFaralon ends now. Close some programs or restart Windows, then start Faralon again.",
                       kMessageBoxTitle);
}

// RXistTX: the transmit frequency becomes the receive frequency, and the transmit label the
// receive label's text, character for character; whether or not the engine runs.
void OnRXistTX(Faralon& module) {
    module.engine.SetTXFrequency(module.receiveFrequencyHz);
    module.panel.SetText(id::kTXFrequenz, module.panel.Text(id::kRXFrequenz));
}

// Either way: the display starts afresh, and a waterfall needs at least 2500 Hz of band.
void OnWaterfallToggled(Faralon& module) {
    ClearScope(module);
    HWND slider = module.panel.Control(id::kFWeite);
    const auto bandWidthHz = static_cast<int32_t>(SendMessageA(slider, TBM_GETPOS, 0, 0));
    const int32_t raised = BandWidthAfterWaterfallToggle(bandWidthHz);
    if (raised != bandWidthHz) SendMessageA(slider, TBM_SETPOS, TRUE, raised);
}

// The timer SonstigesAnpassen: while the host has asked for it, the transmit frequency follows
// the receive frequency, changed or not.
void OnSonstigesAnpassen(Faralon& module) {
    if (module.txTracksRx == 1) OnRXistTX(module);
}

void OnCommand(Faralon& module, int controlId, int code) {
    if ((controlId == id::kTXFrequenzText1 && code == STN_CLICKED) || (controlId == id::kEnde && code == BN_CLICKED)) {
        ShutdownModule(module);
    } else if (controlId == id::kSetup && code == BN_CLICKED) {
        OpenSettingsDialog(module);
    } else if (controlId == id::kRXistTX && code == BN_CLICKED) {
        OnRXistTX(module);
    } else if (controlId == id::kWaterfall && code == BN_CLICKED) {
        OnWaterfallToggled(module);
    }
}

LRESULT CALLBACK PanelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) AttachState(window, &CreationParameter<PanelCreation>(lParam)->module);
    Faralon* module = AttachedState<Faralon>(window);
    if (!module) return DefWindowProcA(window, message, wParam, lParam);
    if (LRESULT answer = 0; AnswerSessionEnd(*module, message, wParam, answer)) return answer;
    switch (message) {
        case WM_CREATE:
            module->panel.window = window;
            CreateControls(*module);
            DockStatusBar(module->panel);
            return LoadStep(*module, CreationParameter<PanelCreation>(lParam)->failure) ? 0 : -1;
        case WM_SIZE:
            DockStatusBar(module->panel);
            return 0;
        case WM_COMMAND:
            OnCommand(*module, LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam == kSonstigesAnpassenTimer) OnSonstigesAnpassen(*module);
            return 0;
        case kReportWriteFailure:
            ReportWriteFailure(*module);
            return 0;
        case WM_CLOSE:
            EndModule(*module, EndBegun::ByCloseRequest);
            return 0;
        case WM_DESTROY:
            // A panel refused at its creation goes too, but the program then ends on its own.
            if (module->panel.closing) PostQuitMessage(0);
            return 0;
    }
    static const UINT gdiObjectsMessage = RegisterWindowMessageA(kGdiObjectsMessageName);
    if (message == gdiObjectsMessage) return gdiObjectsHeld;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

bool CreateMainWindow(Faralon& module) {
    HINSTANCE instance = module.instance;
    RegisterWindowClass(instance, kPanelClass, PanelWindowProc, COLOR_BTNFACE, IDC_ARROW);
    RegisterWindowClass(instance, kPictureClass, DefWindowProcA, COLOR_WINDOW, IDC_CROSS);
    RegisterWindowClass(instance, kScopeClass, ScopeWindowProc, COLOR_WINDOW, IDC_CROSS);
    PanelCreation creation{module, {}};
    // No border, caption or task-bar button: the host owns the panel's place on its screen.
    HWND panel = CreateWindowExA(WS_EX_TOOLWINDOW, kPanelClass, kPanelBaseTitle, WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                 kDesignWidthPx, kDesignHeightPx, nullptr, nullptr, instance, &creation);
    if (panel) return true;
    CreationFailure& failure = creation.failure;
    if (!failure.window) failure = {"panel", GetLastError()};
    // Nothing may outlive the refused panel: a command window left behind would take the
    // host's commands for a module that is gone.
    if (module.commandWindow) DestroyWindow(module.commandWindow);
    module.commandWindow = nullptr;
    module.panel.window = nullptr;
    ReportCreationFailure(failure);
    return false;
}

Faralon* ModuleOfControl(HWND control) {
    return AttachedState<Faralon>(GetParent(control));
}

void PlaceMainWindow(Faralon& module, Placement placement) {
    HWND window = module.panel.window;
    if (placement == Placement::Hide) {
        ShowWindow(window, SW_HIDE);
        return;
    }
    if (placement == Placement::None) return;
    WindowGeometry geometry = ReadMainWindowGeometry(module.exchange);
    // Shown without taking the focus from the host, then z-order, place and size in one step.
    ShowWindow(window, SW_SHOWNA);
    SetWindowPos(window, placement == Placement::ShowTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, geometry.left,
                 geometry.top, geometry.width, geometry.height, SWP_NOACTIVATE);
}

void ApplyStatusBarSetting(Faralon& module) {
    StatusBarChange change = ReadStatusBarChange(module.exchange);
    HWND statusBar = module.panel.Control(id::kStatusBar);
    if (change == StatusBarChange::Hide) ShowWindow(statusBar, SW_HIDE);
    module.panel.statusBarHeightPx = StatusBarHeightAfter(change, module.panel.statusBarHeightPx);
    DockStatusBar(module.panel);
    if (change == StatusBarChange::Show) ShowWindow(statusBar, SW_SHOWNA);
}

void ArrangeMainWindow(const Panel& panel) {
    RECT client{};
    GetClientRect(panel.window, &client);
    RECT statusBar{};
    GetWindowRect(panel.Control(id::kStatusBar), &statusBar);
    RECT levelBar{};
    GetWindowRect(panel.Control(id::kSignalstaerke), &levelBar);
    PanelLayout layout = MainWindowLayout(client.right, client.bottom, statusBar.bottom - statusBar.top,
                                          levelBar.bottom - levelBar.top);
    // Each control drawn afresh where it now stands. Without SWP_NOCOPYBITS the platform carries
    // a control's old pixels along, and a label that grows keeps its old rendering in the part it
    // had covered: an edge label wrapped at its designed 33 pixels showed under its new text. The
    // display keeps its pixels: its picture (the waterfall's history) exists only on the screen.
    for (const PlacedControl& placed : layout.controls) {
        PixelRect place = ToPixels(placed.rect);
        const bool display = placed.control == LayoutControl::Scope || placed.control == LayoutControl::Scope1;
        SetWindowPos(panel.Control(ControlIdOf(placed.control)), nullptr, place.left, place.top, place.width,
                     place.height, SWP_NOZORDER | SWP_NOACTIVATE | (display ? 0 : SWP_NOCOPYBITS));
    }
}

void AppendToTitle(const Panel& panel, const char* suffix) {
    char title[256] = {};
    GetWindowTextA(panel.window, title, sizeof title);
    SetWindowTextA(panel.window, (std::string(title) + suffix).c_str());
}

}  // namespace tolmira::psk
