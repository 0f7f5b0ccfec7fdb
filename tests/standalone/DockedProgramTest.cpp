#include "DesktopProgramTest.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/preferences/PreferencesDialog.h"
#include "support/WindowMapTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The program on a laptop's screen with a dock along one edge: a window
// manager leaves the dock's strip out of the work area, and the window, its
// zoom and its dialogs keep to what is left, their frames included.
// Without a window manager there is no work area but the screen.
namespace
{
constexpr int dockedScreenWidth = 1366;
constexpr int dockedScreenHeight = 768;

using Edge = DockWindow::Edge;
using Manager = DesktopSession::WindowManager;

struct Docked
{
    Manager windowManager;
    Edge edge;
};

const char* edgeName (Edge edge)
{
    switch (edge)
    {
        case Edge::top: return "Top";
        case Edge::bottom: return "Bottom";
        case Edge::left: return "Left";
        case Edge::right: return "Right";
    }
    return "";
}

std::string dockedName (const testing::TestParamInfo<Docked>& info)
{
    return DesktopSession::nameOf (info.param.windowManager) + edgeName (info.param.edge);
}

// The window's own area at the place, moved the least it takes for it and
// its frame to lie in the area: where a window manager's frame goes
// around a window that asked to stand there.
programwindows::Bounds keptInside (programwindows::Bounds b, const programwindows::Frame& f,
                                   const DockWindow::Area& area)
{
    b.x = std::max (area.x + f.left, std::min (b.x, area.x + area.width - f.right - b.width));
    b.y = std::max (area.y + f.top, std::min (b.y, area.y + area.height - f.bottom - b.height));
    return b;
}

bool wholeIn (const programwindows::Bounds& b, const programwindows::Frame& f, const DockWindow::Area& area)
{
    return b.x - f.left >= area.x && b.y - f.top >= area.y && b.x + b.width + f.right <= area.x + area.width
           && b.y + b.height + f.bottom <= area.y + area.height;
}

class DockedProgramTest : public DesktopProgramTest, public testing::WithParamInterface<Docked>
{
protected:
    Desktop desktopWanted() const override
    {
        return { GetParam().windowManager, dockedScreenWidth, dockedScreenHeight,
                 DesktopSession::Dock { GetParam().edge, dock } };
    }

    // How thick the dock is.
    int dock = 60;

    // Opens the preferences by their key, as the user does once the window
    // is active; without a window manager the user clicks into it first,
    // on the panel's background below its header. Gives the dialog once it
    // holds the focus, 0 when it never did.
    unsigned long openPreferences (RunningProgram& program, unsigned long window)
    {
        const auto shown = programwindows::bounds (window, display());
        if (! managed())
            programwindows::drag (shown.x + 4, shown.y + shown.height - 4, shown.x + 4, shown.y + shown.height - 4,
                                  display());
        if (! pumpUntil ([&] { return programwindows::hasInputFocus (window, display()); }, programTimeoutMs))
            return 0;
        if (! programwindows::pressKeys ({ "Control_L", "comma" }, display()))
            return 0;
        unsigned long dialog = 0;
        pumpUntil (
            [&]
            {
                dialog = programwindows::find ("Preferences", program.getPid(), display());
                return dialog != 0 && programwindows::hasInputFocus (dialog, display());
            },
            programTimeoutMs);
        return dialog;
    }
};

class ThickDockProgramTest : public DockedProgramTest
{
protected:
    ThickDockProgramTest() { dock = 200; }
};

class ThickDockRestartTest : public ThickDockProgramTest
{
};
}

// Left at a place that the dock now covers, at 100 %, the window opens
// whole beside the dock, moved the least it takes; the preferences, opened
// by their key, open centred over it as far as that keeps them, title bar
// and all, whole beside the dock too.
TEST_P (DockedProgramTest, TheWindowAndThePreferencesOpenWholeBesideTheDock)
{
    if (! programwindows::canPressKeys (display()))
        GTEST_SKIP() << "the X server takes no made-up input";
    const auto edge = GetParam().edge;
    // Toward the dock, past the screen's edge where the dock is at one.
    const auto place = edge == Edge::top      ? std::make_pair (300, -200)
                       : edge == Edge::bottom ? std::make_pair (300, 500)
                       : edge == Edge::left   ? std::make_pair (-200, 200)
                                              : std::make_pair (1000, 200);
    storeWindow (place.first, place.second, 1.0);
    const auto area = desktop->workArea();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    const programwindows::Bounds stored { place.first, place.second, EditorBase::baseWidth, EditorBase::baseHeight };
    const auto shown =
        awaitSettled (window, [&] (const programwindows::Bounds& b)
                      { return b == keptInside (stored, programwindows::frameExtents (window, display()), area); });

    const auto dialog = openPreferences (program, window);
    ASSERT_NE (dialog, 0u) << "Ctrl+, opened no preferences";
    const auto frame = programwindows::frameExtents (dialog, display());
    const auto size = PreferencesDialog::dialogWidth;
    const programwindows::Bounds centred { shown.x + (shown.width - size) / 2,
                                           shown.y + (shown.height - PreferencesDialog::dialogHeight) / 2, size,
                                           PreferencesDialog::dialogHeight };
    // As JUCE keeps its alerts: 12 pixels inside the edges.
    const auto expected = keptInside (centred, frame, { area.x + 12, area.y + 12, area.width - 24, area.height - 24 });
    const auto placed = awaitSettled (dialog,
                                      [&] (const programwindows::Bounds& b)
                                      {
                                          return std::abs (b.x - expected.x) <= 1 && std::abs (b.y - expected.y) <= 1
                                                 && b.width == expected.width && b.height == expected.height;
                                      });
    EXPECT_TRUE (wholeIn (placed, frame, area)) << placed;
    pumpUntil (
        [&]
        {
            const auto capture = programwindows::capture (dialog, display());
            return std::any_of (capture.pixels.begin(), capture.pixels.end(),
                                [] (std::uint32_t pixel) { return (pixel & 0xffffffu) != 0; });
        },
        programTimeoutMs);
    shootScreen (juce::String ("standalone-preferences-dock-") + edgeName (edge));

    programwindows::requestClose (dialog, display());
    ASSERT_TRUE (pumpUntil ([&] { return programwindows::find ("Preferences", program.getPid(), display()) == 0; },
                            programTimeoutMs));
    closeProgram (program, window);
}

// A zoom of 200 % left on a larger screen opens at the largest zoom that
// fits beside a wide dock, the window whole there; the 200 % stays stored.
TEST_P (ThickDockProgramTest, AStoredZoomTooLargeOpensAtTheLargestThatFitsBesideTheDock)
{
    storeWindow (287, 192, 2.0);
    const auto area = desktop->workArea();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    const auto fits = [&] (const programwindows::Bounds& b)
    {
        const auto f = programwindows::frameExtents (window, display());
        const auto largest =
            EditorBase::sizeAtScale (std::min (double (area.width - f.left - f.right) / EditorBase::baseWidth,
                                               double (area.height - f.top - f.bottom) / EditorBase::baseHeight));
        return b.width == largest.x && b.height == largest.y && wholeIn (b, f, area);
    };
    awaitSettled (window, fits);
    shootWindow (window, juce::String ("standalone-fitted-dock-") + edgeName (GetParam().edge), true);

    closeProgram (program, window);
    EXPECT_DOUBLE_EQ (preferences::open()->getDoubleValue ("AppUiScale"), 2.0);
}

// Started again and again, the window fitted beside a wide dock opens the
// least distance from where it was left, where it stood at the last start,
// and stores where it stands: every start stores the same numbers, the zoom
// still the one chosen on the larger screen. It first shows where it stays,
// at its size: fluxbox tells the window no frame before it shows it, and
// frames a window whose title bar would stand above the screen at a place
// of its own, the screen's corner.
TEST_P (ThickDockRestartTest, StartAfterStartOpensAndStoresWhereTheWindowStands)
{
    WindowMapTrace trace (display());
    if (! trace.isTracing())
        GTEST_SKIP() << "the X server does not record events (RECORD)";
    storeWindow (100, 50, 2.0);
    const auto area = desktop->workArea();
    for (int start = 1; start <= 5; ++start)
    {
        SCOPED_TRACE ("start " + std::to_string (start));
        trace.read();
        trace.clearShowings();
        const auto before = StoredWindow::read();
        RunningProgram program (display());
        const auto window = program.awaitWindow();
        ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
        const auto whereLeft = [&]
        {
            const auto f = programwindows::frameExtents (window, display());
            const auto largest =
                EditorBase::sizeAtScale (std::min (double (area.width - f.left - f.right) / EditorBase::baseWidth,
                                                   double (area.height - f.top - f.bottom) / EditorBase::baseHeight));
            const programwindows::Bounds left { before.x.getIntValue(), before.y.getIntValue(), largest.x, largest.y };
            return keptInside (left, f, area);
        };
        const auto shown = awaitSettled (window, [&] (const programwindows::Bounds& b) { return b == whereLeft(); });
        trace.read();
        std::vector<WindowMapTrace::Showing> showings;
        for (const auto& showing : trace.showings())
            if (showing.window == window)
                showings.push_back (showing);
        ASSERT_EQ (showings.size(), 1u);
        const auto& first = showings.front().first;
        EXPECT_EQ ((programwindows::Bounds { first.x, first.y, first.width, first.height }), shown);
        EXPECT_TRUE (showings.front().later.empty()) << showings.front().later.size() << " other areas";
        closeProgram (program, window);
        const auto after = StoredWindow::read();
        EXPECT_EQ (after.x, juce::String (shown.x)) << after;
        EXPECT_EQ (after.y, juce::String (shown.y)) << after;
        EXPECT_EQ (after.scale.getDoubleValue(), 2.0) << after;
        if (start > 1)
        {
            EXPECT_EQ (after, before);
        }
    }
}

namespace
{
// Not yet beside fluxbox: on a busy machine the window and the preferences
// still open a step of fluxbox's away from their place beside its docks at
// times.
const auto everyDock =
    testing::Values (Docked { Manager::none, Edge::top }, Docked { Manager::none, Edge::bottom },
                     Docked { Manager::none, Edge::left }, Docked { Manager::none, Edge::right },
                     Docked { Manager::openbox, Edge::top }, Docked { Manager::openbox, Edge::bottom },
                     Docked { Manager::openbox, Edge::left }, Docked { Manager::openbox, Edge::right },
                     Docked { Manager::fluxbox, Edge::top }, Docked { Manager::fluxbox, Edge::bottom },
                     Docked { Manager::fluxbox, Edge::left }, Docked { Manager::fluxbox, Edge::right });
}

INSTANTIATE_TEST_SUITE_P (Docks, DockedProgramTest, everyDock, dockedName);
INSTANTIATE_TEST_SUITE_P (Docks, ThickDockProgramTest, everyDock, dockedName);
INSTANTIATE_TEST_SUITE_P (Docks, ThickDockRestartTest,
                          testing::Values (Docked { Manager::openbox, Edge::bottom },
                                           Docked { Manager::fluxbox, Edge::bottom }),
                          dockedName);
