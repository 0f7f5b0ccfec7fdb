/*
 * Runs the built program on a desktop session made anew for each test, and gives tests the steps
 * to wait for its windows, press keys, close it and take pictures. SetUp creates the session and
 * skips or fails on what it reports; the steps after it reach the X server through display(), so
 * they need a session that came up. Window checks go through awaitSettled, which alternates
 * between waiting for a condition and letting settle bring the program and window manager to rest.
 * Waiting steps run against a time limit, and report failure through their result or a test
 * failure.
 */
#include "DesktopProgramTest.h"
#include "support/ClientRoundTrip.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "support/WindowManagerRoundTrip.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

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
    // GTEST_SKIP in the base's set-up returns from that function alone, so the skip has to be
    // asked for here before a desktop is started.
    if (IsSkipped())
        return;
    const auto wanted = desktopWanted();
    desktop = std::make_unique<DesktopSession> (wanted.windowManager, wanted.width, wanted.height, wanted.dock);
    // The skip reason is checked before the error: a missing window manager is no failure of the
    // test.
    if (! desktop->getSkipReason().empty())
        GTEST_SKIP() << desktop->getSkipReason();
    ASSERT_TRUE (desktop->getError().empty()) << desktop->getError();
}

void DesktopProgramTest::TearDown()
{
    // Goes before the base's tear-down. It is still null when the base skipped the test, and
    // resetting it then does nothing.
    desktop.reset();
    UiWindowTest::TearDown();
}

juce::StringArray DesktopProgramTest::programLog() const
{
    return programLogLines (home.folder);
}

DesktopProgramTest::StoredWindow DesktopProgramTest::StoredWindow::read()
{
    const auto file = preferences::open();
    return { file->getValue ("WindowX"), file->getValue ("WindowY"), file->getValue ("AppUiScale"),
             file->getValue ("FullScreen") };
}

void DesktopProgramTest::storeWindow (int x, int y, double scale, std::optional<bool> fullScreen)
{
    const auto file = preferences::open();
    file->setValue ("WindowX", x);
    file->setValue ("WindowY", y);
    file->setValue ("AppUiScale", scale);
    // Without a value, the FullScreen entry stays as the file has it.
    if (fullScreen)
        file->setValue ("FullScreen", *fullScreen);
    // A failed save ends this function and marks the test failed, but the calling test runs on
    // unless it checks for that.
    ASSERT_TRUE (file->save());
}

programwindows::Bounds DesktopProgramTest::awaitSettled (unsigned long window,
                                                         const std::function<bool (const programwindows::Bounds&)>& met)
{
    // One deadline covers all rounds of the wait below. The round trips in settle have a limit of
    // their own, so the whole can take longer than this.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (programTimeoutMs);
    const auto left = [&deadline]
    {
        // Held at 0 once the deadline has passed, so that no negative timeout is handed on.
        return int (std::max<std::chrono::steady_clock::rep> (
            0, std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now())
                   .count()));
    };
    auto shown = programwindows::awaitBounds (window, display(), met, left());
    // A step of the window manager's or the program's on the way may match
    // for a moment: what they do once both are idle counts.
    while (met (shown) && settle (window))
    {
        // Read anew, as the window may have moved during the round trips. If it no longer matches,
        // the wait goes on with the time left; if it does, the value from before the round trips
        // is not the one returned.
        shown = programwindows::bounds (window, display());
        if (met (shown) || left() == 0)
            break;
        shown = programwindows::awaitBounds (window, display(), met, left());
    }
    EXPECT_TRUE (met (shown)) << "the window shows at " << shown;
    return shown;
}

void DesktopProgramTest::expectSettledAt (unsigned long window, const programwindows::Bounds& expected)
{
    const auto shown = awaitSettled (window, [&expected] (const programwindows::Bounds& b) { return b == expected; });
    // Names the expected bounds too, which the failure in awaitSettled does not.
    EXPECT_EQ (shown, expected);
}

bool DesktopProgramTest::settle (unsigned long window)
{
    const auto programIdle = [&]
    {
        const auto why = awaitClientRoundTrip (window, display(), starvedMachineTimeoutMs);
        EXPECT_EQ (why, "");
        return why.empty();
    };
    if (! programIdle())
        return false;
    // Asks the display and not managed(), which goes by what the test wanted: a window manager
    // started later on a bare session is waited for as well.
    if (programwindows::hasWindowManager (display()))
    {
        const auto answered = awaitWindowManagerRoundTrip (display(), starvedMachineTimeoutMs);
        EXPECT_TRUE (answered) << "the window manager did not answer within " << starvedMachineTimeoutMs << " ms";
        if (! answered)
            return false;
    }
    return programIdle();
}

std::string DesktopProgramTest::whyNoKeys() const
{
    if (! managed())
        return "without a window manager no window is made active";
    if (! programwindows::canPressKeys (display()))
        return "the X server takes no made-up keys";
    return {};
}

unsigned long DesktopProgramTest::awaitActiveWindow (RunningProgram& program)
{
    const auto window = program.awaitWindow();
    const auto active = [&] { return programwindows::hasInputFocus (window, display()); };
    // With no window, the 0 ends the condition before any wait for the focus.
    return window != 0 && pumpUntil (active, programTimeoutMs) ? window : 0;
}

unsigned long DesktopProgramTest::awaitFocusedBeside (RunningProgram& program, unsigned long main,
                                                      const std::string& name)
{
    unsigned long found = 0;
    pumpUntil (
        [&]
        {
            // The main window can bear the same name, so it is left out by its handle. The outcome
            // of the wait itself is not needed: found stays 0 when time runs out.
            for (const auto window : programwindows::findEvery (name, program.getPid(), display()))
                if (window != main && programwindows::hasInputFocus (window, display()))
                    found = window;
            return found != 0;
        },
        programTimeoutMs);
    return found;
}

bool DesktopProgramTest::wholeInWorkArea (unsigned long window, const programwindows::Bounds& b) const
{
    const auto f = programwindows::frameExtents (window, display());
    const auto area = desktop->workArea();
    // The bounds are those of the window without its frame, so the frame is added on each side.
    // With a title bar of 20 and a work area starting at y 0, a window at y 20 passes and one at y
    // 19 does not.
    return b.width > 0 && b.x - f.left >= area.x && b.y - f.top >= area.y
           && b.x + b.width + f.right <= area.x + area.width && b.y + b.height + f.bottom <= area.y + area.height;
}

bool DesktopProgramTest::pressAndAwait (const std::vector<std::vector<std::string>>& chords,
                                        const std::function<bool()>& done)
{
    // Stops at the first chord that cannot be pressed; those before it have been sent already.
    for (const auto& chord : chords)
        if (! programwindows::pressKeys (chord, display()))
            return false;
    return pumpUntil (done, programTimeoutMs);
}

void DesktopProgramTest::closeProgram (RunningProgram& program, unsigned long window) const
{
    const auto status = program.closeAndAwaitExit (window);
    // Has to end the function on failure, since the status is dereferenced below.
    ASSERT_TRUE (status.has_value()) << "the program did not end after its window was closed:\n"
                                     << programLog().joinIntoString ("\n");
    EXPECT_EQ (*status, 0);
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
            // The mask drops the top byte, so an opaque black pixel, 0xff000000, still counts as
            // unpainted. When the time runs out, the last capture is used as it is.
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
    // An empty capture fails the test here, before an image of no size is made.
    ASSERT_GT (capture.width, 0);
    // Left uncleared, as the loops set every pixel. Rows follow each other in the capture: at a
    // width of 800, x 2 in row 1 is pixel 802.
    juce::Image image (juce::Image::ARGB, capture.width, capture.height, false);
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            image.setPixelAt (x, y, juce::Colour (capture.pixels[size_t (y * capture.width + x)]));
    // Under openbox "main" becomes "main-openbox"; on a bare desktop the name stays as given.
    saveScreenshot (
        image, name + (managed() ? "-" + juce::String (DesktopSession::nameOf (windowManager())).toLowerCase() : ""));
}
