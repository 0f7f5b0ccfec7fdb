#include "DesktopProgramTest.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "framework/core/platform/PreferencesFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The program started on an X server that has no window manager yet, and
// so none of the window managers' atoms: a user who starts the window
// manager after the programs, or a session whose manager was restarted.
namespace
{
class LateWindowManagerTest : public DesktopProgramTest
{
protected:
    Desktop desktopWanted() const override { return { DesktopSession::WindowManager::none }; }

    static bool names (const std::vector<std::string>& protocols, const char* protocol)
    {
        return std::find (protocols.begin(), protocols.end(), protocol) != protocols.end();
    }
};
}

// The window names the close and focus protocols on a server that had
// neither, so the window manager started later asks it to close: its close
// button, clicked, quits the program as the program's own close does,
// which writes the place the window was moved to and the zoom chosen.
TEST_F (LateWindowManagerTest, ItsCloseButtonQuitsTheProgramWhichKeepsItsSettings)
{
    if (! programwindows::canPressKeys (display()))
        GTEST_SKIP() << "the X server takes no made-up input";
    ASSERT_FALSE (programwindows::atomExists ("WM_DELETE_WINDOW", display())) << "not a server without them";
    {
        const auto file = preferences::open();
        file->setValue ("WindowX", 150);
        file->setValue ("WindowY", 120);
        file->setValue ("AppUiScale", 1.5);
        ASSERT_TRUE (file->save());
    }

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    const auto protocols = programwindows::protocols (window, display());
    EXPECT_TRUE (names (protocols, "WM_DELETE_WINDOW"));
    EXPECT_TRUE (names (protocols, "WM_TAKE_FOCUS"));

    ASSERT_EQ (desktop->startOpenbox(), "");
    // Framed, with openbox and the program done with the window: a title
    // bar dragged from a place half reached would miss it.
    const auto framed = awaitSettled (window, [&] (const programwindows::Bounds&)
                                      { return programwindows::frameExtents (window, display()).top > 0; });
    const auto frame = programwindows::frameExtents (window, display());
    ASSERT_GT (frame.top, 0) << "the window was not framed";

    // Moved by its title bar, which also makes it the active window.
    const auto titleY = framed.y - frame.top / 2;
    ASSERT_TRUE (programwindows::drag (framed.x + 200, titleY, framed.x + 260, titleY + 40, display()));
    const programwindows::Bounds moved { framed.x + 60, framed.y + 40, framed.width, framed.height };
    ASSERT_EQ (awaitSettled (window, [&moved] (const programwindows::Bounds& b) { return b == moved; }), moved);

    // Back to 100 % by its key.
    ASSERT_TRUE (pumpUntil ([&] { return programwindows::hasInputFocus (window, display()); }, programTimeoutMs));
    ASSERT_TRUE (programwindows::pressKeys ({ "Control_L", "Shift_L", "r" }, display()));
    const auto zoomed = awaitSettled (window, [] (const programwindows::Bounds& b) { return b.width == 792; });
    ASSERT_EQ (zoomed.width, 792);

    // The close button, the last at the title bar's right end.
    const auto closeX = zoomed.x + zoomed.width + frame.right - frame.top / 2 - 2;
    const auto closeY = zoomed.y - frame.top / 2;
    ASSERT_TRUE (programwindows::drag (closeX, closeY, closeX, closeY, display()));
    const auto status = program.awaitExit();
    ASSERT_TRUE (status.has_value()) << "the program did not end after its close button was clicked";
    EXPECT_EQ (*status, 0);

    const auto lines = programLogLines (home.folder);
    EXPECT_TRUE (lines.contains ("Closing UI")) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines.contains ("Instance closed")) << lines.joinIntoString ("\n");
    const auto file = preferences::open();
    EXPECT_EQ (file->getIntValue ("WindowX"), moved.x);
    EXPECT_EQ (file->getIntValue ("WindowY"), moved.y);
    EXPECT_DOUBLE_EQ (file->getDoubleValue ("AppUiScale"), 1.0);
}

// Without any window manager, a close request from another client quits the
// program: the window takes part in the protocol, whose atoms the request
// itself made.
TEST_F (LateWindowManagerTest, ACloseRequestOnABareServerQuitsTheProgram)
{
    ASSERT_FALSE (programwindows::atomExists ("WM_PROTOCOLS", display())) << "not a server without them";
    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u);
    closeProgram (program, window);
    EXPECT_TRUE (programLogLines (home.folder).contains ("Closing UI"));
}
