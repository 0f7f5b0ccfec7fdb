/*
 * Starts one X server per process on first use and points DISPLAY at it, then offers tests the
 * checks and helpers built on it. A test asks cannotRunBecause() before it opens a display, as
 * that call is what brings the server up.
 */
#include "BareServer.h"

#include "support/ChildTestRun.h"
#include "support/XServer.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bareserver
{
const XvfbServer& server()
{
    static const XvfbServer server (1280, 1024);
    // A server that failed or was skipped leaves DISPLAY as it was.
    if (server.getError().empty() && server.getSkipReason().empty())
        setenv ("DISPLAY", server.getDisplay().c_str(), 1);
    return server;
}

std::string cannotRunBecause (bool fakesInput)
{
    const auto& running = server();
    if (! running.getSkipReason().empty())
        return running.getSkipReason();
    if (! running.getError().empty())
    {
        ADD_FAILURE() << running.getError();
        return running.getError();
    }
    // Asked last, when server() has already set DISPLAY.
    if (fakesInput && ! xserver::canFakeInput())
        return "the X server or this build has no XTEST";
    return {};
}

void passesInAProcessOfItsOwn (const std::string& childTest)
{
    // GTEST_SKIP returns from this function alone; the calling test carries on after it.
    if (std::string (ECHOLITH_TEST_EMULATOR).size() > 0)
        GTEST_SKIP() << "the check runs this executable again, which the kernel here runs only through "
                     << ECHOLITH_TEST_EMULATOR;
    EXPECT_TRUE (childtests::pass (childTest, childtests::environmentWithoutGoogleTest()));
}

bool restUntilAWindowShows (HostedEditor& editor, int x, int y)
{
    xserver::movePointer (x, y);
    return editor.idleUntil ([&] { return editor.otherWindowsShown() > 0; });
}
} // namespace bareserver
