#include "DesktopProgramTest.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// The panel's width at 100 %: the window's size before the panel is in it
// is smaller.
constexpr int panelWidth = 792;
// For the panel to paint on a busy machine.
constexpr int paintTimeoutMs = 10000;
}

void DesktopProgramTest::SetUp()
{
    UiWindowTest::SetUp();
    if (IsSkipped())
        return;
    const auto wanted = desktopWanted();
    desktop = std::make_unique<DesktopSession> (wanted.windowManager, wanted.width, wanted.height, wanted.dock);
    if (! desktop->getSkipReason().empty())
        GTEST_SKIP() << desktop->getSkipReason();
    ASSERT_TRUE (desktop->getError().empty()) << desktop->getError();
}

void DesktopProgramTest::TearDown()
{
    desktop.reset();
    UiWindowTest::TearDown();
}

juce::StringArray DesktopProgramTest::programLog() const
{
    return programLogLines (home.folder);
}

void DesktopProgramTest::shootWindow (unsigned long window, const juce::String& name, bool wholeScreen)
{
    if (! screenshotsWanted())
        return;
    // The window maps at a default size and takes the panel's once the
    // editor is made, and is black until the panel has painted.
    auto capture = programwindows::capture (window, display());
    pumpUntil (
        [&]
        {
            capture = programwindows::capture (window, display());
            return capture.width >= panelWidth
                   && std::any_of (capture.pixels.begin(), capture.pixels.end(),
                                   [] (std::uint32_t pixel) { return (pixel & 0xffffffu) != 0; });
        },
        paintTimeoutMs);
    if (wholeScreen)
        shootScreen (name);
    else
        save (capture, name);
}

void DesktopProgramTest::shootScreen (const juce::String& name)
{
    if (screenshotsWanted())
        save (programwindows::captureScreen (display()), name);
}

void DesktopProgramTest::save (const programwindows::Capture& capture, const juce::String& name)
{
    ASSERT_GT (capture.width, 0);
    juce::Image image (juce::Image::ARGB, capture.width, capture.height, false);
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            image.setPixelAt (x, y, juce::Colour (capture.pixels[size_t (y * capture.width + x)]));
    saveScreenshot (image, name + (managed() ? "-openbox" : ""));
}
