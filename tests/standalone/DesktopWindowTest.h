#pragma once

#include "DesktopSession.h"
#include "ProgramWindows.h"
#include "StandaloneWindowTest.h"

#include <cstdlib>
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

    static bool managed() { return manager == DesktopSession::WindowManager::openbox; }

    unsigned long windowHandle()
    {
        return static_cast<unsigned long> (
            reinterpret_cast<juce::pointer_sized_uint> (window->getPeer()->getNativeHandle()));
    }

    // The window's own area as the X server has it.
    programwindows::Bounds shownBounds() { return programwindows::bounds (windowHandle(), session->getDisplay()); }

    static inline std::unique_ptr<DesktopSession> session;
    static inline std::optional<std::string> previousDisplay;
};
