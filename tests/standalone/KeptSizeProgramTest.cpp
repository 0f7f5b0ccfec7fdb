#include "DesktopProgramTest.h"
#include "DesktopSession.h"
#include "ProgramWindows.h"
#include "RefusingWindowManager.h"
#include "RunningProgram.h"
#include "WindowManagerRoundTrip.h"
#include "framework/core/platform/PreferencesFile.h"
#include "framework/editor/EditorBase.h"
#include "support/XRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

// The program under window managers that keep its window at a size of their
// own: the window asks once for the size it would take and takes the
// answer; neither the place nor the zoom the user left are changed by it.
namespace
{
// Long enough for the program and the window manager on a busy machine.
constexpr int keptTimeoutMs = 60000;
// A program or window manager that changed the bounds late would have by
// then.
constexpr int keptSettleMs = 1500;
// The span after a refusal in which the requests are counted, and the most
// a window that asks once may send in it.
constexpr auto keptCountSpan = std::chrono::seconds (2);
constexpr int keptMostRequests = 2;
// Core request ConfigureWindow.
constexpr int keptConfigureWindow = 12;

const programwindows::Bounds keptScreen { 0, 0, DesktopSession::screenWidth, DesktopSession::screenHeight };
// A place and a zoom of the user's, and the window they give.
const programwindows::Bounds keptPlaced { 200, 150, 950, 460 };
// About openbox's frame.
const RefusingWindowManager::Frame keptFrame { 1, 1, 20, 4 };

std::string describeKept (const programwindows::Bounds& b)
{
    return std::to_string (b.x) + ", " + std::to_string (b.y) + ", " + std::to_string (b.width) + " x "
           + std::to_string (b.height);
}

// The program's preferences as it left them.
struct KeptPreferences
{
    juce::String x, y, scale, fullScreen;

    static KeptPreferences read()
    {
        const auto file = preferences::open();
        return { file->getValue ("WindowX"), file->getValue ("WindowY"), file->getValue ("AppUiScale"),
                 file->getValue ("FullScreen") };
    }

    bool operator== (const KeptPreferences& other) const
    {
        return x == other.x && y == other.y && scale == other.scale && fullScreen == other.fullScreen;
    }
};

std::ostream& operator<< (std::ostream& out, const KeptPreferences& stored)
{
    return out << "WindowX " << stored.x << ", WindowY " << stored.y << ", AppUiScale " << stored.scale
               << ", FullScreen " << stored.fullScreen;
}

class KeptSizeProgramTest : public DesktopProgramTest
{
protected:
    Desktop desktopWanted() const override { return { manager() }; }

    virtual DesktopSession::WindowManager manager() const { return DesktopSession::WindowManager::none; }

    static void storePlaced (bool fullScreen)
    {
        const auto file = preferences::open();
        file->setValue ("WindowX", keptPlaced.x);
        file->setValue ("WindowY", keptPlaced.y);
        file->setValue ("AppUiScale", keptPlaced.width / double (EditorBase::baseWidth));
        file->setValue ("FullScreen", fullScreen);
        ASSERT_TRUE (file->save());
    }

    // Waits until the window shows at the bounds, and checks that it stays
    // there a moment.
    void expectKeptAt (unsigned long window, const programwindows::Bounds& expected)
    {
        const auto at = [&expected] (const programwindows::Bounds& b) { return b == expected; };
        auto shown = programwindows::awaitBounds (window, display(), at, keptTimeoutMs);
        EXPECT_TRUE (shown == expected) << describeKept (shown);
        shown = programwindows::awaitBounds (
            window, display(), [&at] (const programwindows::Bounds& b) { return ! at (b); }, keptSettleMs);
        EXPECT_TRUE (shown == expected) << describeKept (shown);
    }

    static void closeProgram (RunningProgram& program, unsigned long window)
    {
        const auto status = program.closeAndAwaitExit (window);
        ASSERT_TRUE (status.has_value()) << "the program did not end after its window was closed";
        EXPECT_EQ (*status, 0);
    }
};

class KeptSizeUnderOpenboxTest : public KeptSizeProgramTest
{
protected:
    DesktopSession::WindowManager manager() const override { return DesktopSession::WindowManager::openbox; }
};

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
// panel in it; the place and zoom the user left stay stored.
TEST_F (KeptSizeProgramTest, AsksOnceAgainstARefusedSizeAndKeepsThePlaceAndZoom)
{
    RefusingWindowManager windowManager (display(), keptFrame);
    ASSERT_EQ (windowManager.getError(), "");
    storePlaced (false);
    const auto before = KeptPreferences::read();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectKeptAt (window, keptPlaced);

    windowManager.refuseRequests (true);
    const auto asked = windowManager.requestTimes (window).size();
    ASSERT_TRUE (windowManager.impose (window, { keptScreen.x, keptScreen.y, keptScreen.width, keptScreen.height }));
    ASSERT_TRUE (pumpUntil ([&] { return windowManager.requestTimes (window).size() > asked; }, keptTimeoutMs))
        << "the window never asked for another size";
    // The span counted, after the first request.
    const auto first = windowManager.requestTimes (window)[asked];
    std::this_thread::sleep_until (first + keptCountSpan);
    const auto times = windowManager.requestTimes (window);
    const auto inSpan = std::count_if (times.begin() + std::ptrdiff_t (asked), times.end(),
                                       [&first] (auto when) { return when <= first + keptCountSpan; });
    EXPECT_LE (inSpan, keptMostRequests);

    expectKeptAt (window, keptScreen);
    EXPECT_TRUE (pumpUntil ([&] { return showsThePanelCentred (window, display()); }, keptTimeoutMs));
    closeProgram (program, window);
    EXPECT_EQ (KeptPreferences::read(), before);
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
    expectKeptAt (window, keptPlaced);

    ASSERT_TRUE (windowManager.changeFrame (window, {}));
    const auto wide = EditorBase::sizeAtScale (double (keptScreen.width) / EditorBase::baseWidth);
    const programwindows::Bounds imposed { 0, 0, wide.x, wide.y };
    ASSERT_TRUE (windowManager.impose (window, { imposed.x, imposed.y, imposed.width, imposed.height }));
    expectKeptAt (window, imposed);
    closeProgram (program, window);
}

// Full screen's state taken away behind openbox's back: openbox still holds
// the window at the screen's size. The window hears that it left full
// screen, tries to come back, takes what openbox keeps, and stops asking;
// the place and zoom from before full screen stay stored.
TEST_F (KeptSizeUnderOpenboxTest, LeavingFullScreenThatOpenboxKeepsEndsTheRequests)
{
    storePlaced (true);
    auto expected = KeptPreferences::read();
    expected.fullScreen = "0";

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectKeptAt (window, keptScreen);
    ASSERT_TRUE (awaitWindowManagerRoundTrip (display(), keptTimeoutMs));
    ASSERT_TRUE (programwindows::isFullScreen (window, display()));

    int requests = 0;
    XRecording recording (display(), window, { keptConfigureWindow, keptConfigureWindow, 0, 0, false },
                          [&requests] (XRecording::Origin origin, unsigned long, const unsigned char* data, size_t)
                          {
                              if (origin == XRecording::Origin::client && data[0] == keptConfigureWindow)
                                  ++requests;
                          });
    if (! recording.isRecording())
        GTEST_SKIP() << "the X server does not record requests (RECORD)";
    ASSERT_TRUE (programwindows::writeFullScreenState (window, false, display()));
    ASSERT_TRUE (pumpUntil (
        [&]
        {
            recording.readWhatCame();
            return requests > 0;
        },
        keptTimeoutMs))
        << "the window never heard that it left full screen";

    // Spans of the counting time, until one passes with hardly a request:
    // coming back from full screen asks a bounded number of times.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (keptTimeoutMs);
    int inSpan = 0;
    do
    {
        recording.readWhatCame();
        const auto counted = requests;
        std::this_thread::sleep_for (keptCountSpan);
        recording.readWhatCame();
        inSpan = requests - counted;
    } while (inSpan > keptMostRequests && std::chrono::steady_clock::now() < deadline);
    EXPECT_LE (inSpan, keptMostRequests);
    recording.finish();

    closeProgram (program, window);
    EXPECT_EQ (KeptPreferences::read(), expected);
}

// Full screen left and entered again within the second in which the window
// waits to be sure it is back: the zoom the user chose stays stored, not the
// full screen's.
TEST_F (KeptSizeUnderOpenboxTest, FullScreenEnteredAgainAtOnceKeepsTheZoom)
{
    storePlaced (false);
    auto expected = KeptPreferences::read();
    expected.fullScreen = "1";

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectKeptAt (window, keptPlaced);
    int step = 0;
    for (const auto fullScreen : { true, false, true })
    {
        SCOPED_TRACE ("step " + std::to_string (++step));
        ASSERT_TRUE (programwindows::requestFullScreen (window, fullScreen, display()));
        const auto& wanted = fullScreen ? keptScreen : keptPlaced;
        const auto shown = programwindows::awaitBounds (
            window, display(), [&wanted] (const programwindows::Bounds& b) { return b == wanted; }, keptTimeoutMs);
        ASSERT_TRUE (shown == wanted) << describeKept (shown);
    }
    expectKeptAt (window, keptScreen);
    closeProgram (program, window);
    EXPECT_EQ (KeptPreferences::read(), expected);
}

// Full screen entered and left while the program could not look: it hears
// of both only afterwards, when the state already tells that full screen is
// over, and openbox has given back the full-screen size at the window's
// place. The window asks once to be back at its own bounds, for no other
// size, and the place and zoom stay stored.
TEST_F (KeptSizeUnderOpenboxTest, FullScreenHeardOfOnlyAfterItEndedAsksForNoOtherSize)
{
    storePlaced (false);
    const auto before = KeptPreferences::read();

    RunningProgram program (display());
    const auto window = program.awaitWindow();
    ASSERT_NE (window, 0u) << "no window named Echolith of process " << program.getPid();
    expectKeptAt (window, keptPlaced);

    std::vector<std::pair<int, int>> asked;
    XRecording recording (display(), window, { keptConfigureWindow, keptConfigureWindow, 0, 0, false },
                          [&asked] (XRecording::Origin origin, unsigned long, const unsigned char* data, size_t bytes)
                          {
                              if (origin == XRecording::Origin::client && data[0] == keptConfigureWindow)
                                  if (const auto size = askedSize (data, bytes))
                                      asked.push_back (*size);
                          });
    if (! recording.isRecording())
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
        window, display(), [] (const programwindows::Bounds& b) { return b == keptScreen; }, keptTimeoutMs);
    ASSERT_TRUE (shown == keptScreen) << describeKept (shown);
    ASSERT_TRUE (programwindows::requestFullScreen (window, false, display()));
    ASSERT_TRUE (awaitWindowManagerRoundTrip (display(), keptTimeoutMs));
    ASSERT_FALSE (programwindows::isFullScreen (window, display()));
    ASSERT_EQ (kill (program.getPid(), SIGCONT), 0);

    expectKeptAt (window, keptPlaced);
    // The program hears of the close after all that came before it.
    closeProgram (program, window);
    recording.finish();
    for (const auto& size : asked)
        EXPECT_TRUE (size.first == keptPlaced.width && size.second == keptPlaced.height)
            << "asked for " << size.first << " x " << size.second;
    EXPECT_EQ (KeptPreferences::read(), before);
}
