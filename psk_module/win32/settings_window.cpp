#include "settings_window.h"

#include <algorithm>

#include "faralon_ids.h"
#include "faralon_module.h"
#include "main_window.h"
#include "window_class.h"

namespace tolmira::psk {

namespace {

constexpr int kOuterWidthPx = 374;
constexpr int kOuterHeightPx = 327;

void Forget(HWND dialog) {
    std::erase(Module().setupDialogs, dialog);
}

LRESULT CALLBACK SettingsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            CloseSettingsDialog(window);
            return 0;
        case WM_DESTROY:
            Forget(window);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void OpenSettingsDialog() {
    Faralon& module = Module();
    RegisterWindowClass(module.instance, kSetupClass, SettingsWindowProc, COLOR_BTNFACE, IDC_ARROW);
    HWND dialog = CreateWindowExA(0, kSetupClass, kSetupTitle,
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, kOuterWidthPx, kOuterHeightPx, nullptr, nullptr,
                                  module.instance, nullptr);
    if (!dialog) return;
    module.setupDialogs.push_back(dialog);
    // While a dialog is open the panel does not float above it.
    PlaceMainWindow(0);
    ShowWindow(dialog, SW_SHOWNORMAL);
}

void CloseSettingsDialog(HWND dialog) {
    PlaceMainWindow(1);
    Forget(dialog);
    DestroyWindow(dialog);
}

}  // namespace tolmira::psk
