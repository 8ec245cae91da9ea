// Kernel handles (processes, threads, events, files, COM ports) closed by scope, as the GDI
// objects are (gdi_objects.h): a handle has one owner, which closes it when it goes or is given
// another. Both of the platform's "no handle" values, null and INVALID_HANDLE_VALUE, count as none.
#pragma once

#include <windows.h>

#include <utility>

namespace tolmira {

class KernelHandle {
public:
    KernelHandle() = default;
    explicit KernelHandle(HANDLE handle) : handle_(handle) {}
    ~KernelHandle() { Close(); }
    KernelHandle(KernelHandle&& other) noexcept : handle_(other.Abandon()) {}
    KernelHandle& operator=(KernelHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = other.Abandon();
        }
        return *this;
    }
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;

    operator HANDLE() const { return handle_; }
    bool Valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }

    void Close() {
        if (Valid()) CloseHandle(handle_);
        handle_ = nullptr;
    }
    // Lets go without closing: for a handle a thread that did not end may still use, left to
    // the process's end.
    HANDLE Abandon() { return std::exchange(handle_, nullptr); }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace tolmira
