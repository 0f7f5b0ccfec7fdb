#include "DesktopProgramTest.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/editor/EditorBase.h"
#include "product/PluginProcess.h"
#include "support/WindowMapTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
const programwindows::Bounds wholeScreen { 0, 0, DesktopSession::screenWidth, DesktopSession::screenHeight };
// A place and a zoom of the user's, and the window they give.
const programwindows::Bounds placedWindow { 200, 150, 950, 460 };
// The zoom the placed window's size stands for.
constexpr double placedZoom = 1.2;

// Every end-to-end test runs on a desktop of its own, once bare and once
// under each window manager.
class ProgramTest : public DesktopProgramTest, public testing::WithParamInterface<DesktopSession::WindowManager>
{
protected:
    Desktop desktopWanted() const override { return { GetParam() }; }

    // Starts the program, lets it run, closes its window as a window
    // manager does and checks that it ends well and leaves its log and
    // preferences behind.
    void runAndClose (const std::function<bool()>& runUntil, const juce::String& screenshotName = {})
    {
        RunningProgram program (display());
        ASSERT_GT (program.getPid(), 0) << "could not start " << ECHOLITH_PROGRAM;
        const auto window = program.awaitWindow();
        ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();

        EXPECT_TRUE (pumpUntil (runUntil, programTimeoutMs)) << programLog().joinIntoString ("\n");
        if (screenshotName.isNotEmpty())
            shootWindow (window, screenshotName);

        closeProgram (program, window);
        if (HasFatalFailure())
            return;

        const auto lines = programLog();
        EXPECT_EQ (lines.contains ("Creating UI"), productHasPanel()) << lines.joinIntoString ("\n");
        EXPECT_EQ (lines.contains ("Closing UI"), productHasPanel());
        EXPECT_TRUE (lines.contains ("Instance closed")) << lines.joinIntoString ("\n");
        EXPECT_TRUE (preferences::open()->containsKey ("WindowX"));
    }

    // The panel logs its coming and going; a product without one has
    // nothing of the kind to log. Asked in a home of its own, so that this
    // process logs nothing beside the program.
    static bool productHasPanel()
    {
        const TemporaryHome elsewhere;
        const std::unique_ptr<juce::AudioProcessor> product (createPluginFilter());
        return product->hasEditor();
    }

    // Waits until the window shows at the place and zoom stored, or, where
    // the window manager gives it a size of its own, settles anywhere out of
    // full screen.
    void expectAtThePlace (unsigned long window)
    {
        if (keepsSizes())
            awaitSettled (window, [] (const programwindows::Bounds& b) { return b.width > 0 && ! (b == wholeScreen); });
        else
            expectSettledAt (window, placedWindow);
    }

    juce::String audioLine() const
    {
        for (const auto& line : programLog())
            if (line.startsWith ("AUDIO"))
                return line;
        return {};
    }
};
}

TEST_P (ProgramTest, RunsWithoutAnyDeviceAndQuitsWhenItsWindowIsClosed)
{
    // The panel has come up once its window shows; a moment more lets any
    // alert the start would show come up too.
    const auto started = juce::Time::getMillisecondCounter();
    runAndClose ([started] { return juce::Time::getMillisecondCounter() - started > 500; }, "standalone-x11");
}

TEST_P (ProgramTest, PlaysOnAlsa)
{
    home.folder.getChildFile (".asoundrc").replaceWithText ("pcm.!default { type null }\n");
    {
        const auto file = preferences::open();
        file->setValue ("AudioSetup", "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"default\" "
                                      "audioInputDeviceName=\"default\"/>");
        ASSERT_TRUE (file->save());
    }

    // The null device runs unpaced: a second of it is plenty.
    juce::uint32 audioSince = 0;
    runAndClose (
        [this, &audioSince]
        {
            if (audioSince == 0 && audioLine().isNotEmpty())
                audioSince = juce::Time::getMillisecondCounter();
            return audioSince != 0 && juce::Time::getMillisecondCounter() - audioSince > 1000;
        });
    EXPECT_TRUE (audioLine().startsWith ("AUDIO out: default 2 in: default 2 ")) << audioLine();
}

// Restarts change nothing: each start opens where and as large as the last
// one left the window, which a window manager may not take for a size of
// its own before the panel is there. A window manager that keeps the
// window at a size of its own shows it there, and what the user left stays
// stored all the same.
TEST_P (ProgramTest, OpensWhereAndAsLargeAsItWasLeftAtEveryStart)
{
    struct Start
    {
        const char* what;
        programwindows::Bounds expected;
    };
    // The first start centres the panel at 100 %; then 120 %, chosen at a
    // place of the user's, which comes back stored to the digit, not as the
    // width it gives, truncated to whole pixels, reads back.
    const Start fresh { "fresh", { (1280 - 792) / 2, (1024 - 384) / 2, 792, 384 } };
    const Start placed { "placed", { 200, 150, 950, 460 } };

    const Start starts[] = { fresh, fresh, placed, placed, placed, placed, placed };
    for (size_t i = 0; i < std::size (starts); ++i)
    {
        const auto& start = starts[i];
        SCOPED_TRACE (std::string (start.what) + ", start " + std::to_string (i + 1));
        if (i == 2)
            storeWindow (start.expected.x, start.expected.y, placedZoom);
        const auto before = StoredWindow::read();

        RunningProgram program (display());
        const auto window = program.awaitWindow();
        ASSERT_NE (window, 0u);
        if (keepsSizes())
            awaitSettled (window, [] (const programwindows::Bounds& b) { return b.width > 0; });
        else
            expectSettledAt (window, start.expected);
        closeProgram (program, window);
        const auto after = StoredWindow::read();
        if (before.x.isNotEmpty())
        {
            EXPECT_EQ (after, before);
        }
        if (after.scale.isNotEmpty())
        {
            EXPECT_EQ (after.scale.getDoubleValue(), i < 2 ? 1.0 : placedZoom);
        }
    }
}

namespace
{
// JUCE drops a window's image after 3 s without painting, and when it next
// paints it tells the window manager the window's bounds again: a window
// idle that long meets what a user's window meets.
constexpr int idleMs = 3500;

// Why the desktop's window manager cannot set full screen; empty when it
// can.
std::string whyNoFullScreen (DesktopSession::WindowManager windowManager)
{
    if (windowManager == DesktopSession::WindowManager::none)
        return "no window manager to set full screen";
    if (windowManager == DesktopSession::WindowManager::keeping)
        return "the test's own window manager sets no full screen";
    return {};
}

// Lets the window idle at the bounds it has, then asks the window manager
// for full screen or back.
void idleAndRequestFullScreen (unsigned long window, const std::string& display, bool fullScreen)
{
    const auto before = programwindows::bounds (window, display);
    programwindows::awaitBounds (
        window, display, [&before] (const programwindows::Bounds& b) { return ! (b == before); }, idleMs);
    ASSERT_TRUE (programwindows::requestFullScreen (window, fullScreen, display));
}
}

// The desktops whose window manager floats the program's window. Under i3
// the window still comes back from full screen at the tile's zoom, which it
// stores, and the preferences open with i3's title bar past the screen's
// top, as i3 tells no frame before it shows a window: those two cases run
// where the window floats until the program handles a tiling manager there.
class FloatingProgramTest : public ProgramTest
{
};

// A full screen left at quit comes back at the next start, and the place
// and zoom kept from before full screen are what leaving it gives back.
TEST_P (FloatingProgramTest, StartsFullScreenWhenLeftSoAndComesBackToTheStoredPlace)
{
    if (windowManager() == DesktopSession::WindowManager::keeping)
        GTEST_SKIP() << whyNoFullScreen (windowManager());
    storeWindow (placedWindow.x, placedWindow.y, placedZoom, true);
    const auto before = StoredWindow::read();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    expectSettledAt (window, wholeScreen);
    if (managed())
    {
        EXPECT_TRUE (programwindows::isFullScreen (window, display()));
        idleAndRequestFullScreen (window, display(), false);
        expectAtThePlace (window);
        shootWindow (window, "standalone-after-full-screen");
    }

    closeProgram (program, window);
    auto expected = before;
    // Left through the window manager; without one, the window quit full
    // screen and starts so again.
    if (managed())
        expected.fullScreen = "0";
    EXPECT_EQ (StoredWindow::read(), expected);
}

// The window manager's key binding puts the window into full screen and
// takes it out: the program remembers it, never takes the screen's size for
// its zoom or place, and comes back where and as large as it was.
TEST_P (ProgramTest, RemembersFullScreenSetThroughTheWindowManagerAndComesBackFromIt)
{
    if (const auto reason = whyNoFullScreen (windowManager()); ! reason.empty())
        GTEST_SKIP() << reason;
    storeWindow (placedWindow.x, placedWindow.y, placedZoom, false);
    const auto before = StoredWindow::read();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    expectAtThePlace (window);
    idleAndRequestFullScreen (window, display(), true);
    expectSettledAt (window, wholeScreen);
    idleAndRequestFullScreen (window, display(), false);
    expectAtThePlace (window);

    // Into full screen again, and quit there.
    idleAndRequestFullScreen (window, display(), true);
    expectSettledAt (window, wholeScreen);
    closeProgram (program, window);
    auto expected = before;
    expected.fullScreen = "1";
    EXPECT_EQ (StoredWindow::read(), expected);
}

// A logout, a kill or the terminal's Ctrl+C asks the program to quit as the
// close button does: it closes its window and saves what it keeps, here the
// MIDI-learn mappings.
TEST_P (ProgramTest, QuitsAsTheCloseButtonDoesOnSigtermSighupAndSigint)
{
    // Under the user-mode emulator the program does not end on these
    // signals; the native trees test the program's own handling of them.
    if (std::string (ECHOLITH_PROGRAM_EMULATOR).size() > 0)
        GTEST_SKIP() << "the program runs under " << ECHOLITH_PROGRAM_EMULATOR;
    for (const auto signalNumber : { SIGTERM, SIGHUP, SIGINT })
    {
        SCOPED_TRACE (signalNumber);
        {
            const auto file = preferences::open();
            file->removeValue ("Mappings");
            ASSERT_TRUE (file->save());
        }
        home.folder.getChildFile (".config/.logs/Brinmoor/Echolith.log").deleteFile();

        RunningProgram program (display());
        ASSERT_NE (program.awaitWindow(), 0u);
        const auto status = program.signalAndAwaitExit (signalNumber);
        ASSERT_TRUE (status.has_value()) << "the program did not end after the signal";
        EXPECT_EQ (*status, 0);

        const auto lines = programLog();
        EXPECT_EQ (lines.contains ("Closing UI"), productHasPanel()) << lines.joinIntoString ("\n");
        EXPECT_TRUE (lines.contains ("Instance closed")) << lines.joinIntoString ("\n");
        EXPECT_TRUE (preferences::open()->getValue ("Mappings").contains ("MIDI-MAPPINGS"));
    }
}

// The panel's keys work as soon as its window is active, without a click in
// it: at the start, and again once a dialog they opened has closed.
TEST_P (ProgramTest, KeysWorkOnceTheWindowIsActiveAndAgainAfterADialogCloses)
{
    if (const auto reason = whyNoKeys(); ! reason.empty())
        GTEST_SKIP() << reason;
    RunningProgram program (display());
    const auto window = awaitActiveWindow (program);
    ASSERT_NE (window, 0u) << "the program's window never became active";

    const auto preferences = [&] { return programwindows::find ("Preferences", program.getPid(), display()); };
    for (const char* when : { "at the start", "after the dialog closed" })
    {
        SCOPED_TRACE (when);
        ASSERT_TRUE (pressAndAwait ({ { "Control_L", "comma" } }, [&] { return preferences() != 0; }))
            << "Ctrl+, opened no preferences";
        programwindows::requestClose (preferences(), display());
        ASSERT_TRUE (pumpUntil ([&] { return preferences() == 0 && programwindows::hasInputFocus (window, display()); },
                                programTimeoutMs));
    }

    closeProgram (program, window);
}

// The preferences, opened by their key again and again while another client
// traces the windows the program shows: each shows at its final size and
// place from its first map, centred on the program's window, as a window
// manager keeps a window's first size and place.
TEST_P (FloatingProgramTest, ThePreferencesShowWholeOverTheWindowFromTheirFirstMap)
{
    if (const auto reason = whyNoKeys(); ! reason.empty())
        GTEST_SKIP() << reason;
    WindowMapTrace trace (display());
    if (! trace.isTracing())
        GTEST_SKIP() << "the X server does not record events (RECORD)";
    RunningProgram program (display());
    const auto window = awaitActiveWindow (program);
    ASSERT_NE (window, 0u) << "the program's window never became active";
    const auto over = programwindows::bounds (window, display());

    const auto preferences = [&] { return programwindows::find ("Preferences", program.getPid(), display()); };
    for (int opening = 0; opening < 10; ++opening)
    {
        SCOPED_TRACE ("opening " + std::to_string (opening));
        trace.read();
        trace.clearShowings();
        ASSERT_TRUE (pressAndAwait ({ { "Control_L", "comma" } },
                                    [&] { return programwindows::hasInputFocus (preferences(), display()); }));
        // What the program and the window manager did to it is done.
        ASSERT_TRUE (settle (preferences()));
        trace.read();
        const auto dialog = preferences();
        // The window manager's own windows show meanwhile too.
        std::vector<WindowMapTrace::Showing> shown;
        for (const auto& showing : trace.showings())
            if (showing.window == dialog)
                shown.push_back (showing);
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_TRUE (shown.front().later.empty()) << shown.front().later.size() << " other areas";
        const auto& first = shown.front().first;
        EXPECT_EQ ((programwindows::Bounds { first.x, first.y, first.width, first.height }),
                   programwindows::bounds (dialog, display()));
        // The window manager may move it by its frame, which it puts where
        // the window asked to stand.
        const auto frame = programwindows::frameExtents (dialog, display());
        const auto offsetX = first.x - (over.x + (over.width - first.width) / 2);
        const auto offsetY = first.y - (over.y + (over.height - first.height) / 2);
        EXPECT_TRUE (offsetX >= -1 && offsetX <= frame.left + 1 && offsetY >= -1 && offsetY <= frame.top + 1)
            << "shown at " << first.x << "," << first.y << " " << first.width << "x" << first.height;

        programwindows::requestClose (dialog, display());
        ASSERT_TRUE (pumpUntil ([&] { return preferences() == 0 && programwindows::hasInputFocus (window, display()); },
                                programTimeoutMs));
    }

    closeProgram (program, window);
}

// Save As by its key in the program as it starts, then a name typed and
// Return: the preset is saved under the typed name, not the one loaded.
TEST_P (ProgramTest, SavesAsTheTypedNameFromTheKeyboard)
{
    if (const auto reason = whyNoKeys(); ! reason.empty())
        GTEST_SKIP() << reason;
    RunningProgram program (display());
    const auto window = awaitActiveWindow (program);
    ASSERT_NE (window, 0u) << "the program's window never became active";

    const auto presets = home.folder.getChildFile (".local/share/Brinmoor/Echolith/Presets");
    const auto saved = presets.getChildFile ("typed.xml");
    EXPECT_TRUE (
        pressAndAwait ({ { "Control_L", "Shift_L", "s" }, { "t" }, { "y" }, { "p" }, { "e" }, { "d" }, { "Return" } },
                       [&] { return saved.existsAsFile(); }));
    EXPECT_TRUE (saved.loadFileAsString().contains ("Name=\"typed\"")) << saved.loadFileAsString();
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFiles), 1);

    closeProgram (program, window);
}

namespace
{
std::string desktopName (const testing::TestParamInfo<DesktopSession::WindowManager>& info)
{
    return DesktopSession::nameOf (info.param);
}

// A laptop's screen, too small for the largest zooms.
class SmallScreenProgramTest : public ProgramTest
{
protected:
    static constexpr int width = 1366;
    static constexpr int height = 768;

    Desktop desktopWanted() const override { return { GetParam(), width, height }; }

    // Waits until the window shows whole on the screen, its frame too, at
    // the largest size of the panel's that fits there; gives its bounds.
    programwindows::Bounds awaitLargestWholeOnScreen (unsigned long window)
    {
        const auto fits = [this, window] (const programwindows::Bounds& b)
        {
            const auto f = programwindows::frameExtents (window, display());
            const auto roomWidth = double (width - f.left - f.right);
            const auto roomHeight = double (height - f.top - f.bottom);
            const auto largest = EditorBase::sizeAtScale (
                std::min (roomWidth / EditorBase::baseWidth, roomHeight / EditorBase::baseHeight));
            return b.width == largest.x && b.height == largest.y && b.x - f.left >= 0 && b.y - f.top >= 0
                   && b.x + b.width + f.right <= width && b.y + b.height + f.bottom <= height;
        };
        return awaitSettled (window, fits);
    }
};
}

// The program left at 200 % on a larger screen opens whole on this one, at
// the largest zoom that fits, and keeps the 200 % stored for the larger
// screen; a window manager hears the sizes it takes.
TEST_P (SmallScreenProgramTest, OpensWholeOnTheScreenAtTheLargestZoomThatFits)
{
    storeWindow (287, 192, 2.0);

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    const auto shown = awaitLargestWholeOnScreen (window);
    if (managed())
    {
        // JUCE writes the hints anew as the window first paints, and the
        // window then tells its limits again.
        programwindows::SizeHints hints;
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                hints = programwindows::sizeHints (window, display());
                return hints.hasMinimum && hints.hasMaximum && hints.hasAspect;
            },
            programTimeoutMs));
        EXPECT_EQ (hints.minWidth, 396);
        EXPECT_EQ (hints.maxWidth, width);
    }
    shootWindow (window, "standalone-fitted-1366x768", true);

    closeProgram (program, window);
    EXPECT_LT (shown.width, 1584);
    EXPECT_DOUBLE_EQ (preferences::open()->getDoubleValue ("AppUiScale"), 2.0);
}

// Left at a place on a larger screen that is partly off this one, the
// program opens whole on it, its frame too, moved the least it takes.
TEST_P (SmallScreenProgramTest, OpensWholeOnTheScreenNearestWhereItWasLeft)
{
    struct Place
    {
        int x, y;
    };
    for (const auto& place : { Place { 1200, 600 }, Place { 1000, 500 } })
    {
        SCOPED_TRACE (std::to_string (place.x) + ", " + std::to_string (place.y));
        storeWindow (place.x, place.y, 1.0);

        RunningProgram program (display());
        const auto window = program.awaitWindow();
        ASSERT_NE (window, 0u);
        const auto nearest = [this, window, &place] (const programwindows::Bounds& b)
        {
            const auto f = programwindows::frameExtents (window, display());
            return b
                   == programwindows::Bounds { std::min (place.x, width - f.right - 792),
                                               std::min (place.y, height - f.bottom - 384), 792, 384 };
        };
        awaitSettled (window, nearest);
        if (place.x == 1200)
            shootWindow (window, "standalone-left-partly-off-1366x768", true);

        closeProgram (program, window);
    }
}

// Full screen shows the panel centred between dark bands.
TEST_P (SmallScreenProgramTest, FullScreenShowsThePanelCentred)
{
    {
        const auto file = preferences::open();
        file->setValue ("WindowX", 200);
        file->setValue ("WindowY", 150);
        file->setValue ("FullScreen", true);
        ASSERT_TRUE (file->save());
    }

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    expectSettledAt (window, { 0, 0, width, height });

    // The panel at the screen's width, centred: dark above and below it.
    const auto panelHeight = EditorBase::sizeAtScale (double (width) / EditorBase::baseWidth).y;
    const auto top = (height - panelHeight) / 2;
    const auto dark = [] (std::uint32_t pixel) { return (pixel & 0xffffffu) == 0x101010u; };
    programwindows::Capture capture;
    EXPECT_TRUE (pumpUntil (
        [&]
        {
            capture = programwindows::capture (window, display());
            const auto at = [&capture] (int x, int y) { return capture.pixels[size_t (y * capture.width + x)]; };
            return capture.width == width && capture.height == height && dark (at (width / 2, top / 2))
                   && dark (at (width / 2, height - top / 2)) && ! dark (at (width / 2, top + panelHeight / 2))
                   && ! dark (at (width / 2, top + 2));
        },
        programTimeoutMs));
    shootWindow (window, "standalone-full-screen-1366x768");

    closeProgram (program, window);
}

// Not yet the tests' size-keeping window manager, whose focus, handed back
// as a dialog closes, at times reaches no window.
INSTANTIATE_TEST_SUITE_P (Desktops, ProgramTest,
                          testing::Values (DesktopSession::WindowManager::none, DesktopSession::WindowManager::openbox,
                                           DesktopSession::WindowManager::fluxbox, DesktopSession::WindowManager::i3),
                          desktopName);
INSTANTIATE_TEST_SUITE_P (Desktops, FloatingProgramTest,
                          testing::Values (DesktopSession::WindowManager::none, DesktopSession::WindowManager::openbox,
                                           DesktopSession::WindowManager::fluxbox, DesktopSession::WindowManager::i3),
                          desktopName);
// The window managers that let the window choose its size.
INSTANTIATE_TEST_SUITE_P (Desktops, SmallScreenProgramTest,
                          testing::Values (DesktopSession::WindowManager::none, DesktopSession::WindowManager::openbox),
                          desktopName);
