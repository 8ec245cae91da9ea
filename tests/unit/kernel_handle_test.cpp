/*
 * Checks that KernelHandle owns a Win32 handle. It closes the handle when it is destroyed or given
 * another one, passes it on by move without closing it, and leaves it open after Abandon. It
 * treats both a default handle and INVALID_HANDLE_VALUE as holding nothing.
 */
#include "common/win32/kernel_handle.h"

#include <gtest/gtest.h>

#include <utility>

namespace tolmira {
namespace {

bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    // GetHandleInformation fails on a closed handle, which lets the tests observe whether
    // KernelHandle closed it.
    return GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent() {
    // Creates an unnamed, manual-reset, unsignalled event. Only its open or closed state matters
    // here.
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

TEST(KernelHandle, TheOwnerClosesItsHandleWhenItGoesOrIsGivenAnother) {
    HANDLE first = NewEvent();
    HANDLE second = NewEvent();
    {
        KernelHandle owner(first);
        EXPECT_TRUE(owner.Valid());
        // Move-assignment must close first before taking over second.
        owner = KernelHandle(second);
        EXPECT_FALSE(IsOpen(first));
        EXPECT_TRUE(IsOpen(second));
    }
    EXPECT_FALSE(IsOpen(second));
}

TEST(KernelHandle, AMoveHandsTheHandleOnWithoutClosingIt) {
    HANDLE event = NewEvent();
    KernelHandle from(event);
    KernelHandle to(std::move(from));
    EXPECT_FALSE(from.Valid());
    EXPECT_EQ(static_cast<HANDLE>(to), event);
    // Closing the moved-from owner must not touch the event that to now holds.
    from.Close();
    EXPECT_TRUE(IsOpen(event));
    to.Close();
    EXPECT_FALSE(IsOpen(event));
}

TEST(KernelHandle, AnAbandonedHandleStaysOpen) {
    HANDLE event = NewEvent();
    {
        KernelHandle owner(event);
        // Abandon returns the raw handle and empties the owner, so the destructor leaves the
        // handle open and the test closes it itself.
        EXPECT_EQ(owner.Abandon(), event);
    }
    EXPECT_TRUE(IsOpen(event));
    CloseHandle(event);
}

TEST(KernelHandle, NeitherNoHandleValueIsValid) {
    EXPECT_FALSE(KernelHandle().Valid());
    EXPECT_FALSE(KernelHandle(INVALID_HANDLE_VALUE).Valid());
}

}  // namespace
}  // namespace tolmira
