#include "DesktopWindowTest.h"
#include "framework/editor/EditorBase.h"
#include "standalone/WindowManagerHints.h"

#include <gtest/gtest.h>

#include <algorithm>

// The main window under fluxbox on a screen a little taller than the panel
// at 200 %: the zoom fits the screen without the frame, which fluxbox tells
// only as it shows the window. The panel fitted again to the room the frame
// leaves gives the window its size, at the least distance from where it was
// left, and full screen gives that size back.
namespace
{
constexpr int shortScreenWidth = 1920;
constexpr int shortScreenHeight = 780;

class FluxboxShortScreenTest
    : public DesktopWindowTest<DesktopSession::WindowManager::fluxbox, shortScreenWidth, shortScreenHeight>
{
protected:
    // The largest panel that fits with the frame the window has, moved the
    // least from the place for it and its frame to lie on the screen.
    programwindows::Bounds fittedAt (int x, int y)
    {
        const auto f = programwindows::frameExtents (windowHandle(), session->getDisplay());
        const auto size =
            EditorBase::sizeAtScale (std::min (double (shortScreenWidth - f.left - f.right) / EditorBase::baseWidth,
                                               double (shortScreenHeight - f.top - f.bottom) / EditorBase::baseHeight));
        return { std::clamp (x, f.left, shortScreenWidth - f.right - size.x),
                 std::clamp (y, f.top, shortScreenHeight - f.bottom - size.y), size.x, size.y };
    }
};
}

TEST_F (FluxboxShortScreenTest, TheSizeFittedToTheFrameIsTheOneFullScreenGivesBack)
{
    storePreferences (
        [] (juce::PropertySet& p)
        {
            p.setValue ("WindowX", 300);
            p.setValue ("WindowY", 100);
            p.setValue ("AppUiScale", 2.0);
        });
    openMainWindow();
    ASSERT_TRUE (awaitSettled ([this] { return shownBounds() == fittedAt (300, 100); })) << shownBounds();
    const auto placed = shownBounds();

    const auto handle = windowHandle();
    ASSERT_TRUE (programwindows::requestFullScreen (handle, true, session->getDisplay()));
    const programwindows::Bounds screen { 0, 0, shortScreenWidth, shortScreenHeight };
    ASSERT_TRUE (awaitSettled ([&] { return shownBounds() == screen; })) << shownBounds();
    ASSERT_TRUE (programwindows::requestFullScreen (handle, false, session->getDisplay()));
    EXPECT_TRUE (
        awaitSettled ([&] { return shownBounds() == placed && ! windowmanager::isFullScreen (*window->getPeer()); }))
        << shownBounds();
    EXPECT_EQ (windowPreferences().getIntValue ("WindowX"), placed.x);
    EXPECT_EQ (windowPreferences().getIntValue ("WindowY"), placed.y);
    EXPECT_EQ (windowPreferences().getDoubleValue ("AppUiScale"), 2.0);
    EXPECT_FALSE (windowPreferences().getBoolValue ("FullScreen", true));
}
