#include "DesktopWindowTest.h"
#include "support/WindowManagerRoundTrip.h"
#include "framework/editor/dialogs/GenericNameDialog.h"
#include "framework/editor/dialogs/NewFolderDialog.h"
#include "framework/editor/dialogs/WexModalDialogWindow.h"
#include "standalone/WindowManagerHints.h"
#include "support/WindowMapTrace.h"
#include "support/WindowShowing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// On a desktop that openbox manages.
using ManagedWindowTest = DesktopWindowTest<DesktopSession::WindowManager::openbox>;

constexpr int managerTimeoutMs = UiTest::starvedMachineTimeoutMs;

struct ZoomChoice
{
    const char* name;
    int menuResult;
    int width, height;
    double zoom;
};

class ManagedWindowZoomTest : public ManagedWindowTest, public testing::WithParamInterface<ZoomChoice>
{
};

const programwindows::Bounds managedScreen { 0, 0, DesktopSession::screenWidth, DesktopSession::screenHeight };
}

// A zoom chosen while the window manager shows the window full screen is a
// size for the window: the window leaves full screen for the place kept
// from before it, at the zoom's size, and that zoom is the one kept.
TEST_P (ManagedWindowZoomTest, AZoomChosenInFullScreenLeavesItForTheKeptPlaceAtThatSize)
{
    storePreferences (
        [] (juce::PropertySet& p)
        {
            p.setValue ("WindowX", 200);
            p.setValue ("WindowY", 150);
            p.setValue ("AppUiScale", 1.2);
            p.setValue ("FullScreen", true);
        });
    openMainWindow();
    ASSERT_TRUE (pumpUntil ([this] { return shownBounds() == managedScreen; }, managerTimeoutMs));
    ASSERT_TRUE (windowmanager::isFullScreen (*window->getPeer()));

    editor()->handleOptionsMenuResult (GetParam().menuResult);

    const programwindows::Bounds expected { 200, 150, GetParam().width, GetParam().height };
    const auto backAtThePlace = [this, &expected]
    {
        return shownBounds() == expected
               && window->getBounds() == juce::Rectangle<int> (200, 150, expected.width, expected.height);
    };
    EXPECT_TRUE (awaitSettled (backAtThePlace)) << window->getBounds().toString();
    EXPECT_FALSE (windowmanager::isFullScreen (*window->getPeer()));
    EXPECT_FALSE (windowPreferences().getBoolValue ("FullScreen", true));
    EXPECT_EQ (windowPreferences().getIntValue ("WindowX"), 200);
    EXPECT_EQ (windowPreferences().getIntValue ("WindowY"), 150);
    // Stored once the window is sure it is back, a while after it shows so:
    // the zoom chosen, to the digit.
    const auto zoom = GetParam().zoom;
    EXPECT_TRUE (pumpUntil ([&] { return windowPreferences().getDoubleValue ("AppUiScale") == zoom; }))
        << windowPreferences().getValue ("AppUiScale");
}

// The window manager may give a window leaving full screen the place and
// size it has: the place it kept from before full screen may have been the
// screen's corner, and the size the screen's, when the window asked for
// them as it entered. The window hears of the leaving all the same, and
// full screen is no longer stored. Here the state alone changes, behind the
// window manager's back: the manager still holds the window at the screen's
// size, so where the window ends up is not this test's to check.
TEST_F (ManagedWindowTest, LeavingFullScreenWithoutAMoveIsHeard)
{
    storePreferences (
        [] (juce::PropertySet& p)
        {
            p.setValue ("WindowX", 200);
            p.setValue ("WindowY", 150);
            p.setValue ("FullScreen", true);
        });
    openMainWindow();
    // The window has heard of the full-screen size, and so of full screen,
    // whose state the window manager writes before it resizes the window.
    const juce::Rectangle<int> screen (0, 0, managedScreen.width, managedScreen.height);
    ASSERT_TRUE (pumpUntil ([this, &screen] { return shownBounds() == managedScreen && window->getBounds() == screen; },
                            managerTimeoutMs));
    // The window manager writes the state again once it has resized the
    // window: the state written here must come after that.
    ASSERT_TRUE (awaitWindowManagerRoundTrip (session->getDisplay(), managerTimeoutMs));
    ASSERT_TRUE (windowmanager::isFullScreen (*window->getPeer()));

    const auto handle =
        static_cast<unsigned long> (reinterpret_cast<juce::pointer_sized_uint> (window->getPeer()->getNativeHandle()));
    ASSERT_TRUE (programwindows::writeFullScreenState (handle, false, session->getDisplay()));
    EXPECT_TRUE (
        pumpUntil ([this] { return ! windowPreferences().getBoolValue ("FullScreen", true); }, managerTimeoutMs));
}

// The program's dialogs, traced by another client: each shows over the
// program's window at its final size and place from its first map, however
// often it opens; a window manager keeps a window's first size and place.
TEST_F (ManagedWindowTest, ItsDialogsShowWholeOverTheWindowFromTheirFirstMap)
{
    openMainWindow();
    ASSERT_TRUE (pumpUntil ([this] { return windowmanager::isViewable (*window->getPeer()); }, managerTimeoutMs));
    WindowMapTrace trace (session->getDisplay());
    if (! trace.isTracing())
        GTEST_SKIP() << "the X server does not record events (RECORD)";

    struct Opening
    {
        const char* name;
        std::function<void()> open;
        int width, height;
    };
    const Opening openings[] = {
        // What the options key and menu send.
        { "preferences", [this] { processor().handleUICommand (1007, 0); }, 600, 640 },
        // The preset browser's "New Folder"; closed before anything is made.
        { "new folder", [this] { showNewFolderDialog (home.folder.getFullPathName(), nullptr, editor(), {}); },
          GenericNameDialog::width, GenericNameDialog::height },
    };
    for (int round = 0; round < 5; ++round)
        for (const auto& opening : openings)
        {
            SCOPED_TRACE (std::string (opening.name) + ", round " + std::to_string (round));
            trace.read();
            trace.clearShowings();
            opening.open();
            juce::Component::SafePointer<WexModalDialogWindow> dialog (
                dynamic_cast<WexModalDialogWindow*> (juce::Component::getCurrentlyModalComponent()));
            ASSERT_NE (dialog, nullptr);
            ASSERT_TRUE (pumpUntil (
                [&dialog]
                {
                    return dialog->getPeer() != nullptr && windowmanager::isViewable (*dialog->getPeer())
                           && dialog->getPeer()->isFocused();
                },
                managerTimeoutMs));
            // What the window manager and this process did to it is done.
            ASSERT_TRUE (awaitSettled ([] { return true; }));
            trace.read();
            EXPECT_TRUE (showedWholeOnce (trace.showings(), *dialog, editor()->getScreenBounds(),
                                          { opening.width, opening.height }));
            dialog->exitModalState (0);
            ASSERT_TRUE (pumpUntil ([&dialog] { return dialog == nullptr; }));
        }
}

INSTANTIATE_TEST_SUITE_P (Choices, ManagedWindowZoomTest,
                          testing::Values (ZoomChoice { "RestoreDefaultSize", 6, 792, 384, 1.0 },
                                           ZoomChoice { "Zoom130", 15, 1029, 499, 1.3 }),
                          [] (const testing::TestParamInfo<ZoomChoice>& info)
                          { return std::string (info.param.name); });
