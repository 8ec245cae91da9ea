#include "common/win32/self_closing_box.h"

#include "common/win32/wide_text.h"

namespace tolmira {

namespace {

BOOL CALLBACK PressOkOnBox(HWND window, LPARAM) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, "#32770") == 0) PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK CloseBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), PressOkOnBox, 0);
}

}  // namespace

void ShowSelfClosingBox(const std::string& text, const std::string& title) {
    UINT_PTR timer = SetTimer(nullptr, 0, kSelfClosingBoxMs, CloseBox);
    MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_ICONERROR | MB_TOPMOST | MB_SETFOREGROUND);
    KillTimer(nullptr, timer);
}

std::string SystemErrorText(DWORD error) {
    wchar_t text[512] = {};
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  text, 512, nullptr);
    std::string message = Utf8FromWide(std::wstring(text, length));
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

}  // namespace tolmira
