// Posts to the RTTY program under the registered message "MMTTY", over PostMessageA.
#pragma once

#include <windows.h>

#include <utility>

#include "common/win32/kernel_handle.h"
#include "rtty_module/mmtty_link.h"

namespace tolmira::mirevan {

class Win32MmttyChannel final : public MmttyChannel {
public:
    void SetMessage(UINT message) { message_ = message; }
    UINT Message() const { return message_; }

    void Post(WindowHandle window, uint32_t wParam, int32_t lParam) override {
        PostMessageA(reinterpret_cast<HWND>(window), message_, wParam, lParam);
    }
    bool IsWindow(WindowHandle window) override { return ::IsWindow(reinterpret_cast<HWND>(window)) != FALSE; }

    // The program Mirevan started. Its handle stays open for the whole run, so its process id
    // cannot pass to another program meanwhile.
    void SetStartedProgram(KernelHandle process) { started_ = std::move(process); }
    WindowHandle StartedProgramWindow() override;
    // Gives the started program graceMs to obey its exit command, then ends it: a program that
    // hangs, or never made its window, is not left behind.
    void EndStartedProgram(DWORD graceMs);

private:
    UINT message_ = 0;  // the number the platform gave for "MMTTY"; the same in mmtty's process
    KernelHandle started_;
};

}  // namespace tolmira::mirevan
