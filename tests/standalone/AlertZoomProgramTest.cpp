#include "DesktopProgramTest.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/editor/EditorBase.h"
#include "support/WindowMapTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The program used as a user uses it, on a screen that holds its panel at
// 200 %: a preset saved with no name is refused by an alert at the
// window's zoom, over the window and whole in the work area, shown at its
// final size from its first map; and at 100 %, where the window manager
// lets the window take that size.
namespace
{
constexpr auto emptyNameOfAlertZoomTest = "Please specify a name for this preset";

class AlertZoomProgramTest : public DesktopProgramTest,
                             public testing::WithParamInterface<DesktopSession::WindowManager>
{
protected:
    // i3 tiles the window to the screen's width less its border of 2
    // pixels at each side: a screen that leaves the panel 200 % of its
    // width.
    Desktop desktopWanted() const override
    {
        constexpr int i3Border = 2;
        if (GetParam() == DesktopSession::WindowManager::i3)
            return { GetParam(), EditorBase::sizeAtScale (2.0).x + 2 * i3Border, 1080 };
        return { GetParam(), 1920, 1080 };
    }

    // The zoom the panel shows at in a window of that size: the whole
    // panel, centred where the shape is another's (a tile).
    static double zoomShownIn (const programwindows::Bounds& window)
    {
        const auto byWidth = window.width / double (EditorBase::baseWidth);
        if (EditorBase::sizeAtScale (byWidth).y <= window.height)
            return byWidth;
        return window.height / double (EditorBase::baseHeight);
    }

    // The warning's size at 100 %, laid out here as the program lays it
    // out: the same fonts and look and feel.
    static juce::Point<int> warningLayout()
    {
        const std::unique_ptr<juce::AlertWindow> alert (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
            productinfo::productName, emptyNameOfAlertZoomTest, "OK", {}, {}, juce::MessageBoxIconType::WarningIcon, 1,
            nullptr));
        return { alert->getWidth(), alert->getHeight() };
    }

    // Saves with a name of a blank, which is no name, and checks the
    // warning that comes; closes it again.
    void expectWarningAtTheZoom (RunningProgram& program, unsigned long window, WindowMapTrace& trace,
                                 const juce::String& screenshot)
    {
        const auto over = programwindows::bounds (window, display());
        const auto zoom = zoomShownIn (over);
        trace.read();
        trace.clearShowings();
        for (const auto& chord : std::vector<std::vector<std::string>> {
                 { "Control_L", "Shift_L", "s" }, { "Control_L", "a" }, { "space" }, { "Return" } })
            ASSERT_TRUE (programwindows::pressKeys (chord, display()));
        const auto alert = awaitFocusedBeside (program, window, productinfo::productName);
        ASSERT_NE (alert, 0u) << "saving with no name showed no alert";
        const auto shown =
            awaitSettled (alert, [&] (const programwindows::Bounds& b) { return wholeInWorkArea (alert, b); });

        const auto layout = warningLayout();
        EXPECT_NEAR (shown.width, layout.x * zoom, 1.0) << "at " << zoom * 100 << " %";
        EXPECT_NEAR (shown.height, layout.y * zoom, 1.0) << "at " << zoom * 100 << " %";
        // Centred over the window, on whole pixels of the zoom.
        EXPECT_LE (std::abs (2 * shown.x + shown.width - (2 * over.x + over.width)), 2 * zoom + 2);
        EXPECT_LE (std::abs (2 * shown.y + shown.height - (2 * over.y + over.height)), 2 * zoom + 2);
        trace.read();
        std::vector<WindowMapTrace::Showing> showings;
        for (const auto& showing : trace.showings())
            if (showing.window == alert)
                showings.push_back (showing);
        // At its final size from its first map on; fluxbox and i3 put a
        // frame around it at first, which moves it, and take it off.
        ASSERT_EQ (showings.size(), 1u);
        auto areas = showings.front().later;
        areas.push_back (showings.front().first);
        for (const auto& area : areas)
            EXPECT_TRUE (area.width == shown.width && area.height == shown.height)
                << "shown at " << area.width << " x " << area.height;
        shootScreen (screenshot);

        ASSERT_TRUE (pressAndAwait ({ { "Escape" } },
                                    [&]
                                    {
                                        const auto windows = programwindows::findEvery (productinfo::productName,
                                                                                        program.getPid(), display());
                                        return windows.size() == 1 && windows.front() == window;
                                    }));
    }
};
}

TEST_P (AlertZoomProgramTest, TheEmptyNameWarningOpensAtTheWindowsZoom)
{
    if (const auto reason = whyNoKeys(); ! reason.empty())
        GTEST_SKIP() << reason;
    WindowMapTrace trace (display());
    if (! trace.isTracing())
        GTEST_SKIP() << "the X server does not record events (RECORD)";

    // 100 % where the window manager lets the window take that size. A
    // start for each: the preset manager, closed by its key, hands the
    // keyboard focus back a moment later, which nothing outside tells, and
    // a key pressed before then is lost.
    for (const auto& [zoom, screenshot] : { std::pair { 2.0, "alert-zoom-200" }, std::pair { 1.0, "alert-zoom-100" } })
    {
        if (zoom != 2.0 && keepsSizes())
            continue;
        SCOPED_TRACE (screenshot);
        storeWindow (100, 100, zoom);
        RunningProgram program (display());
        const auto window = awaitActiveWindow (program);
        ASSERT_NE (window, 0u) << "the program's window never became active";
        const auto zoomed = EditorBase::sizeAtScale (zoom);
        awaitSettled (window, [&] (const programwindows::Bounds& b)
                      { return keepsSizes() ? b.width > 0 : b.width == zoomed.x && b.height == zoomed.y; });
        expectWarningAtTheZoom (program, window, trace, screenshot);
        closeProgram (program, window);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P (Desktops, AlertZoomProgramTest,
                          testing::Values (DesktopSession::WindowManager::none, DesktopSession::WindowManager::openbox,
                                           DesktopSession::WindowManager::fluxbox, DesktopSession::WindowManager::i3),
                          [] (const testing::TestParamInfo<DesktopSession::WindowManager>& info)
                          { return DesktopSession::nameOf (info.param); });
