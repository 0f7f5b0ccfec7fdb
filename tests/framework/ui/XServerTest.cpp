#include "support/XServer.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <memory>

// The recorder keeps an X error instead of letting Xlib end the process.
TEST (XServer, RecordsAnErrorAndKeepsRunning)
{
    const std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);
    if (display == nullptr)
        GTEST_SKIP() << "no display";
    const auto before = xserver::errorCount();
    XUnmapWindow (display.get(), ::Window (1));
    XSync (display.get(), False);
    const auto errors = xserver::errorsSince (before);
    ASSERT_EQ (errors.size(), 1u);
    EXPECT_EQ (errors[0].errorCode, BadWindow);
    EXPECT_EQ (errors[0].requestCode, X_UnmapWindow);
}
