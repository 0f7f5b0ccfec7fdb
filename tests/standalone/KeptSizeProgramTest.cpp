#include "DesktopProgramTest.h"
#include "DesktopSession.h"
#include "ProgramWindows.h"
#include "RefusingWindowManager.h"
#include "RunningProgram.h"
#include "support/WindowManagerRoundTrip.h"
#include "framework/editor/EditorBase.h"
#include "support/XRecording.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program under window managers that keep its window at a size of their
// own: the window asks once for the size it would take and takes the
// answer; neither the place nor the zoom the user left are changed by it.
namespace
{
// The most requests a window that asks once may send from a refusal until
// it and the window manager are idle: the one it asks, and one to be back
// where it was.
constexpr std::size_t keptMostRequests = 2;
// Core request ConfigureWindow.
constexpr int keptConfigureWindow = 12;

const programwindows::Bounds keptScreen { 0, 0, DesktopSession::screenWidth, DesktopSession::screenHeight };
// A place and a zoom of the user's, and the window they give.
const programwindows::Bounds keptPlaced { 200, 150, 950, 460 };
// About openbox's frame.
const RefusingWindowManager::Frame keptFrame { 1, 1, 20, 4 };

// The size a ConfigureWindow request asks for, as the client sent it; none
// where it asks for no width or no height.
std::optional<std::pair<int, int>> askedSize (const unsigned char* request, size_t bytes)
{
    constexpr int widthBit = 1 << 2, heightBit = 1 << 3, valuesAt = 12;
    std::uint16_t mask = 0;
    if (bytes < valuesAt)
        return std::nullopt;
    std::memcpy (&mask, request + 8, sizeof (mask));
    if ((mask & widthBit) == 0 || (mask & heightBit) == 0)
        return std::nullopt;
    // The values come in the order of the mask's bits, x and y before.
    const auto value = [&] (int bit)
    {
        std::uint32_t read = 0;
        const auto at = valuesAt + 4 * size_t (__builtin_popcount (unsigned (mask & (bit - 1))));
        if (at + sizeof (read) <= bytes)
            std::memcpy (&read, request + at, sizeof (read));
        return int (read);
    };
    return std::make_pair (value (widthBit), value (heightBit));
}

// The configure requests of the window's program from now on, in the order
// the X server handled them: a test thread that reads them late still
// counts each, and none from before.
class ConfigureRequests
{
public:
    ConfigureRequests (const std::string& display, unsigned long window)
        : recording (display, window, { keptConfigureWindow, keptConfigureWindow, 0, 0, false },
                     [this] (XRecording::Origin origin, unsigned long, const unsigned char* data, size_t bytes)
                     {
                         if (origin == XRecording::Origin::client && data[0] == keptConfigureWindow)
                             asked.push_back (askedSize (data, bytes));
                     })
    {
    }

    bool isRecording() const { return recording.isRecording(); }

    // Each request's size, none where it asked for no size; what the server
    // recorded until now.
    const std::vector<std::optional<std::pair<int, int>>>& read()
    {
        recording.readWhatCame();
        return asked;
    }

    // All of them, once the recording has ended.
    const std::vector<std::optional<std::pair<int, int>>>& finish()
    {
        recording.finish();
        return asked;
    }

private:
    std::vector<std::optional<std::pair<int, int>>> asked;
    XRecording recording;
};

class KeptSizeProgramTest : public DesktopProgramTest
{
protected:
    Desktop desktopWanted() const override { return { manager() }; }

    virtual DesktopSession::WindowManager manager() const { return DesktopSession::WindowManager::none; }

    static void storePlaced (bool fullScreen)
    {
        storeWindow (keptPlaced.x, keptPlaced.y, keptPlaced.width / double (EditorBase::baseWidth), fullScreen);
    }
};

class KeptSizeUnderOpenboxTest : public KeptSizeProgramTest
{
protected:
    DesktopSession::WindowManager manager() const override { return DesktopSession::WindowManager::openbox; }
};

// Whether the window shows the whole panel at the width of a window as large
// as the screen, centred between dark bands, as full screen does.
bool showsThePanelCentred (unsigned long window, const std::string& display)
{
    const auto capture = programwindows::capture (window, display);
    if (capture.width != keptScreen.width || capture.height != keptScreen.height)
        return false;
    const auto panelHeight = EditorBase::sizeAtScale (double (keptScreen.width) / EditorBase::baseWidth).y;
    const auto top = (keptScreen.height - panelHeight) / 2;
    const auto dark = [&capture] (int x, int y)
    { return (capture.pixels[size_t (y * capture.width + x)] & 0xffffffu) == 0x101010u; };
    const auto middle = keptScreen.width / 2;
    return dark (middle, top / 2) && dark (middle, keptScreen.height - top / 2)
           && ! dark (middle, top + panelHeight / 2) && ! dark (middle, top + 2);
}
}

// A window manager that answers every request with the size it gave: the
// window asks once to fit the room, then takes the size and shows the whole
// panel in it; the place and zoom the user left stay stored. Every request
// from the refusal until the window and the window manager are idle counts.
TEST_F (KeptSizeProgramTest, AsksOnceAgainstARefusedSizeAndKeepsThePlaceAndZoom)
{
    RefusingWindowManager windowManager (display(), keptFrame);
    ASSERT_EQ (windowManager.getError(), "");
    storePlaced (false);
    const auto before = StoredWindow::read();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectSettledAt (window, keptPlaced);

    ConfigureRequests requests (display(), window);
    if (! requests.isRecording())
        GTEST_SKIP() << "the X server does not record requests (RECORD)";
    windowManager.refuseRequests (true);
    ASSERT_TRUE (windowManager.impose (window, { keptScreen.x, keptScreen.y, keptScreen.width, keptScreen.height }));
    ASSERT_TRUE (pumpUntil ([&] { return ! requests.read().empty(); }, programTimeoutMs))
        << "the window never asked for another size";
    expectSettledAt (window, keptScreen);
    EXPECT_LE (requests.finish().size(), keptMostRequests);

    EXPECT_TRUE (pumpUntil ([&] { return showsThePanelCentred (window, display()); }, programTimeoutMs));
    closeProgram (program, window);
    EXPECT_EQ (StoredWindow::read(), before);
}

// The window fits a size from outside into the room with the frame the
// window manager has now, not the one it had when the window opened: with
// the frame dropped, the whole screen's width is room.
TEST_F (KeptSizeProgramTest, FitsASizeFromOutsideWithTheCurrentFrame)
{
    RefusingWindowManager windowManager (display(), keptFrame);
    ASSERT_EQ (windowManager.getError(), "");
    storePlaced (false);

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectSettledAt (window, keptPlaced);

    ASSERT_TRUE (windowManager.changeFrame (window, {}));
    // Heard before the size that follows, as a window manager that changes
    // a window's decorations tells: JUCE reads the frame only once, and a
    // size heard with the old frame's offset is a place no window manager
    // gives.
    ASSERT_TRUE (settle (window));
    const auto wide = EditorBase::sizeAtScale (double (keptScreen.width) / EditorBase::baseWidth);
    const programwindows::Bounds imposed { 0, 0, wide.x, wide.y };
    ASSERT_TRUE (windowManager.impose (window, { imposed.x, imposed.y, imposed.width, imposed.height }));
    expectSettledAt (window, imposed);
    closeProgram (program, window);
}

// Full screen's state taken away behind openbox's back: openbox still holds
// the window at the screen's size. The window hears that it left full
// screen, tries to come back, takes what openbox keeps, and stops asking:
// from the change until it and openbox are idle it asks at most twice. The
// place and zoom from before full screen stay stored.
TEST_F (KeptSizeUnderOpenboxTest, LeavingFullScreenThatOpenboxKeepsEndsTheRequests)
{
    storePlaced (true);
    auto expected = StoredWindow::read();
    expected.fullScreen = "0";

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectSettledAt (window, keptScreen);
    ASSERT_TRUE (programwindows::isFullScreen (window, display()));

    ConfigureRequests requests (display(), window);
    if (! requests.isRecording())
        GTEST_SKIP() << "the X server does not record requests (RECORD)";
    ASSERT_TRUE (programwindows::writeFullScreenState (window, false, display()));
    ASSERT_TRUE (pumpUntil ([&] { return ! requests.read().empty(); }, programTimeoutMs))
        << "the window never heard that it left full screen";
    expectSettledAt (window, keptScreen);
    EXPECT_LE (requests.finish().size(), keptMostRequests);

    closeProgram (program, window);
    EXPECT_EQ (StoredWindow::read(), expected);
}

// Full screen left and entered again within the second in which the window
// waits to be sure it is back: the zoom the user chose stays stored, not the
// full screen's.
TEST_F (KeptSizeUnderOpenboxTest, FullScreenEnteredAgainAtOnceKeepsTheZoom)
{
    storePlaced (false);
    auto expected = StoredWindow::read();
    expected.fullScreen = "1";

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectSettledAt (window, keptPlaced);
    int step = 0;
    // Each step asked as soon as the last shows, before the window is sure
    // of it.
    for (const auto fullScreen : { true, false, true })
    {
        SCOPED_TRACE ("step " + std::to_string (++step));
        ASSERT_TRUE (programwindows::requestFullScreen (window, fullScreen, display()));
        const auto& wanted = fullScreen ? keptScreen : keptPlaced;
        const auto shown = programwindows::awaitBounds (
            window, display(), [&wanted] (const programwindows::Bounds& b) { return b == wanted; }, programTimeoutMs);
        ASSERT_EQ (shown, wanted);
    }
    expectSettledAt (window, keptScreen);
    closeProgram (program, window);
    EXPECT_EQ (StoredWindow::read(), expected);
}

// Full screen entered and left while the program could not look: it hears
// of both only afterwards, when the state already tells that full screen is
// over, and openbox has given back the full-screen size at the window's
// place. The window asks once to be back at its own bounds, for no other
// size, and the place and zoom stay stored.
TEST_F (KeptSizeUnderOpenboxTest, FullScreenHeardOfOnlyAfterItEndedAsksForNoOtherSize)
{
    storePlaced (false);
    const auto before = StoredWindow::read();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectSettledAt (window, keptPlaced);

    ConfigureRequests requests (display(), window);
    if (! requests.isRecording())
        GTEST_SKIP() << "the X server does not record requests (RECORD)";

    // Stopped, the program hears of nothing until it goes on.
    ASSERT_EQ (kill (program.getPid(), SIGSTOP), 0);
    struct GoesOn
    {
        pid_t pid;
        ~GoesOn() { kill (pid, SIGCONT); }
    } goesOn { program.getPid() };
    ASSERT_TRUE (programwindows::requestFullScreen (window, true, display()));
    const auto shown = programwindows::awaitBounds (
        window, display(), [] (const programwindows::Bounds& b) { return b == keptScreen; }, programTimeoutMs);
    ASSERT_EQ (shown, keptScreen);
    ASSERT_TRUE (programwindows::requestFullScreen (window, false, display()));
    ASSERT_TRUE (awaitWindowManagerRoundTrip (display(), starvedMachineTimeoutMs));
    ASSERT_FALSE (programwindows::isFullScreen (window, display()));
    ASSERT_EQ (kill (program.getPid(), SIGCONT), 0);

    expectSettledAt (window, keptPlaced);
    // The program hears of the close after all that came before it.
    closeProgram (program, window);
    for (const auto& size : requests.finish())
    {
        if (size)
        {
            EXPECT_TRUE (size->first == keptPlaced.width && size->second == keptPlaced.height)
                << "asked for " << size->first << " x " << size->second;
        }
    }
    EXPECT_EQ (StoredWindow::read(), before);
}
