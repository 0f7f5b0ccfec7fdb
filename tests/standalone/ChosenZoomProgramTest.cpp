#include "DesktopProgramTest.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "framework/editor/EditorBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The program used as a user uses it, on each desktop: a zoom chosen by its
// key, the preferences and an alert opened and closed over the window, and
// what it stored read back at the end. A window manager may give the window
// a size of its own; what the user chose is stored all the same, and the
// dialogs float over the window, which stays as it was.
namespace
{
// A place and a zoom of the user's.
constexpr int chosenX = 200;
constexpr int chosenY = 150;
constexpr double chosenScale = 1.2;

class ChosenZoomProgramTest : public DesktopProgramTest,
                              public testing::WithParamInterface<DesktopSession::WindowManager>
{
protected:
    Desktop desktopWanted() const override { return { GetParam() }; }
};

using Chords = std::vector<std::vector<std::string>>;
}

TEST_P (ChosenZoomProgramTest, AZoomChosenByKeyIsStoredAndDialogsLeaveTheWindowAsItWas)
{
    if (const auto reason = whyNoKeys(); ! reason.empty())
        GTEST_SKIP() << reason;
    storeWindow (chosenX, chosenY, chosenScale);

    RunningProgram program (display());
    const auto window = awaitActiveWindow (program);
    ASSERT_NE (window, 0u) << "the program's window never became active";
    const auto zoomed = EditorBase::sizeAtScale (chosenScale);
    const programwindows::Bounds placed { chosenX, chosenY, zoomed.x, zoomed.y };
    const auto shown = awaitSettled (window, [&] (const programwindows::Bounds& b)
                                     { return keepsSizes() ? b.width > 0 : b == placed; });

    // The preferences by their key, whole in the work area.
    ASSERT_TRUE (programwindows::pressKeys ({ "Control_L", "comma" }, display()));
    const auto preferences = awaitFocusedBeside (program, window, "Preferences");
    ASSERT_NE (preferences, 0u) << "Ctrl+, opened no preferences";
    awaitSettled (preferences, [&] (const programwindows::Bounds& b) { return wholeInWorkArea (preferences, b); });
    EXPECT_EQ (programwindows::bounds (window, display()), shown) << "the window changed under the preferences";
    programwindows::requestClose (preferences, display());
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            return programwindows::find ("Preferences", program.getPid(), display()) == 0
                   && programwindows::hasInputFocus (window, display());
        },
        programTimeoutMs));

    // Back to 100 % by its key: shown at that size where the window manager
    // lets the window choose, and stored wherever.
    ASSERT_TRUE (programwindows::pressKeys ({ "Control_L", "Shift_L", "r" }, display()));
    const programwindows::Bounds atDefaultSize { chosenX, chosenY, EditorBase::baseWidth, EditorBase::baseHeight };
    const auto atChosenZoom = awaitSettled (window, [&] (const programwindows::Bounds& b)
                                            { return keepsSizes() ? b.width > 0 : b == atDefaultSize; });

    // A preset saved again under its name asks whether to replace it: an
    // alert, whole in the work area, which Escape answers No.
    const auto saved = home.folder.getChildFile (".local/share/Brinmoor/Echolith/Presets/kept.xml");
    const Chords saveAs { { "Control_L", "Shift_L", "s" }, { "k" }, { "e" }, { "p" }, { "t" }, { "Return" } };
    ASSERT_TRUE (pressAndAwait (saveAs, [&]
                                { return saved.existsAsFile() && programwindows::hasInputFocus (window, display()); }));
    for (const auto& chord : saveAs)
        ASSERT_TRUE (programwindows::pressKeys (chord, display()));
    const auto alert = awaitFocusedBeside (program, window, "Echolith");
    ASSERT_NE (alert, 0u) << "saving under a name taken showed no alert";
    awaitSettled (alert, [&] (const programwindows::Bounds& b) { return wholeInWorkArea (alert, b); });
    EXPECT_EQ (programwindows::bounds (window, display()), atChosenZoom) << "the window changed under the alert";
    ASSERT_TRUE (pressAndAwait ({ { "Escape" } },
                                [&]
                                {
                                    const auto shownNow =
                                        programwindows::findEvery ("Echolith", program.getPid(), display());
                                    return shownNow.size() == 1 && shownNow.front() == window;
                                }));
    // The name asked for again, if it still is.
    if (! programwindows::hasInputFocus (window, display()))
    {
        ASSERT_TRUE (
            pressAndAwait ({ { "Escape" } }, [&] { return programwindows::hasInputFocus (window, display()); }));
    }
    closeProgram (program, window);

    const auto stored = StoredWindow::read();
    EXPECT_EQ (stored.x, juce::String (chosenX));
    EXPECT_EQ (stored.y, juce::String (chosenY));
    EXPECT_DOUBLE_EQ (stored.scale.getDoubleValue(), 1.0) << stored;
    EXPECT_NE (stored.fullScreen, "1");
}

// Full screen left by the zoom's key: the window shows the zoom chosen at
// the place kept from before full screen, where the window manager lets it
// choose, and stores that zoom, to the digit, and that place; the next
// start opens there at that size. Without a window manager the window
// covers its display itself, and the user clicks into it first.
TEST_P (ChosenZoomProgramTest, AZoomChosenByKeyInFullScreenIsStoredForTheNextStart)
{
    if (! programwindows::canPressKeys (display()))
        GTEST_SKIP() << "the X server takes no made-up keys";
    storeWindow (chosenX, chosenY, chosenScale, true);
    const programwindows::Bounds screen { 0, 0, DesktopSession::screenWidth, DesktopSession::screenHeight };
    const programwindows::Bounds atDefaultSize { chosenX, chosenY, EditorBase::baseWidth, EditorBase::baseHeight };
    {
        RunningProgram program (display());
        const auto window = program.awaitWindow();
        ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
        awaitSettled (window, [&] (const programwindows::Bounds& b) { return b == screen; });
        if (! managed())
            programwindows::drag (4, screen.height - 4, 4, screen.height - 4, display());
        ASSERT_TRUE (pumpUntil ([&] { return programwindows::hasInputFocus (window, display()); }, programTimeoutMs));
        ASSERT_TRUE (programwindows::pressKeys ({ "Control_L", "Shift_L", "r" }, display()));
        awaitSettled (window, [&] (const programwindows::Bounds& b)
                      { return keepsSizes() ? ! (b == screen) : b == atDefaultSize; });
        closeProgram (program, window);
    }
    const auto stored = StoredWindow::read();
    EXPECT_EQ (stored.x, juce::String (chosenX));
    EXPECT_EQ (stored.y, juce::String (chosenY));
    EXPECT_EQ (stored.scale.getDoubleValue(), 1.0) << stored;
    EXPECT_NE (stored.fullScreen, "1");

    RunningProgram again (display());
    const auto window = again.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << again.getPid();
    awaitSettled (window,
                  [&] (const programwindows::Bounds& b) { return keepsSizes() ? b.width > 0 : b == atDefaultSize; });
    closeProgram (again, window);
    EXPECT_EQ (StoredWindow::read(), stored);
}

// Not yet the tests' size-keeping window manager, whose focus, handed back
// as a dialog closes, at times reaches no window.
INSTANTIATE_TEST_SUITE_P (Desktops, ChosenZoomProgramTest,
                          testing::Values (DesktopSession::WindowManager::none, DesktopSession::WindowManager::openbox,
                                           DesktopSession::WindowManager::fluxbox, DesktopSession::WindowManager::i3),
                          [] (const testing::TestParamInfo<DesktopSession::WindowManager>& info)
                          { return DesktopSession::nameOf (info.param); });
