#pragma once

#include "DesktopSession.h"
#include "ProgramWindows.h"
#include "support/UiTest.h"
#include "tests/framework/core/TemporaryHome.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string>

// The built program, started by the test, on a desktop of its own and in a
// home of its own: the set-up every end-to-end test of the program shares.
// The desktop comes up before each test, as the test describes it; a test
// whose desktop cannot be had on this machine skips, one whose desktop did
// not come up fails.
class DesktopProgramTest : public UiWindowTest
{
protected:
    struct Desktop
    {
        DesktopSession::WindowManager windowManager;
        int width = DesktopSession::screenWidth;
        int height = DesktopSession::screenHeight;
        std::optional<DesktopSession::Dock> dock = std::nullopt;
    };

    // The desktop the test runs on.
    virtual Desktop desktopWanted() const = 0;

    void SetUp() override;
    void TearDown() override;

    bool managed() const { return desktopWanted().windowManager == DesktopSession::WindowManager::openbox; }
    const std::string& display() const { return desktop->getDisplay(); }

    // The lines the program logged, without time stamps and tag.
    juce::StringArray programLog() const;

    // The program's window once it has painted its panel, or the whole
    // screen around it, saved as a screenshot when screenshots are wanted;
    // the name tells a desktop with a window manager.
    void shootWindow (unsigned long window, const juce::String& name, bool wholeScreen = false);

    // The whole screen as it is now, the same way.
    void shootScreen (const juce::String& name);

    TemporaryHome home;
    std::unique_ptr<DesktopSession> desktop;

private:
    void save (const programwindows::Capture& capture, const juce::String& name);
};
