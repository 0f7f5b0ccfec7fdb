#pragma once

#include "support/ClientRoundTrip.h"
#include "DesktopSession.h"
#include "ProgramWindows.h"
#include "StandaloneWindowTest.h"
#include "support/WindowManagerRoundTrip.h"
#include "support/MessageLoop.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Main windows of the test's process on a desktop of their own, bare or
// under a window manager, with a screen of the given size: the suite points
// the process's display there before JUCE opens one (JUCE opens it anew for
// every test), and back afterwards.
template <DesktopSession::WindowManager manager, int width = DesktopSession::screenWidth,
          int height = DesktopSession::screenHeight>
class DesktopWindowTest : public StandaloneWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        session = std::make_unique<DesktopSession> (manager, width, height);
        if (const auto* display = std::getenv ("DISPLAY"))
            previousDisplay = display;
        if (session->getSkipReason().empty() && session->getError().empty())
            setenv ("DISPLAY", session->getDisplay().c_str(), 1);
    }

    static void TearDownTestSuite()
    {
        if (previousDisplay)
            setenv ("DISPLAY", previousDisplay->c_str(), 1);
        else
            unsetenv ("DISPLAY");
        previousDisplay.reset();
        session.reset();
    }

    void SetUp() override
    {
        if (! session->getSkipReason().empty())
            GTEST_SKIP() << session->getSkipReason();
        ASSERT_TRUE (session->getError().empty()) << session->getError();
        StandaloneWindowTest::SetUp();
    }

    static bool managed() { return manager != DesktopSession::WindowManager::none; }

    unsigned long windowHandle()
    {
        return static_cast<unsigned long> (
            reinterpret_cast<juce::pointer_sized_uint> (window->getPeer()->getNativeHandle()));
    }

    // The window's own area as the X server has it.
    programwindows::Bounds shownBounds() { return programwindows::bounds (windowHandle(), session->getDisplay()); }

    // Waits until the condition holds with this process and the window
    // manager both idle: each has answered a round trip after the other, so
    // what the one asked of the other has been done. A step of the window
    // manager's on the way may meet the condition for a moment; what they do
    // once both are idle counts. Gives whether it held then.
    bool awaitSettled (const std::function<bool()>& met, int timeoutMs = starvedMachineTimeoutMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + juce::uint32 (timeoutMs);
        const auto left = [deadline]
        { return int (std::max<juce::int64> (0, juce::int64 (deadline) - juce::Time::getMillisecondCounter())); };
        while (pumpUntil (met, left()) && settle())
            if (met())
                return true;
        return false;
    }

    // The round trips of awaitSettled, this process's own run by its
    // message loop. False, with a failure, when one did not come.
    bool settle()
    {
        const auto ownRoundTrip = [this]
        {
            const auto why = awaitClientRoundTrip (windowHandle(), session->getDisplay(), starvedMachineTimeoutMs,
                                                   [] { messageloop::runFor (messageloop::checkIntervalMs); });
            EXPECT_EQ (why, "");
            return why.empty();
        };
        if (! ownRoundTrip())
            return false;
        if (managed() && ! awaitWindowManagerRoundTrip (session->getDisplay(), starvedMachineTimeoutMs))
        {
            ADD_FAILURE() << "the window manager did not answer within " << starvedMachineTimeoutMs << " ms";
            return false;
        }
        return ownRoundTrip();
    }

    static inline std::unique_ptr<DesktopSession> session;
    static inline std::optional<std::string> previousDisplay;
};
