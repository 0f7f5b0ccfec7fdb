#pragma once

#include "DesktopSession.h"
#include "ProgramWindows.h"
#include "RunningProgram.h"
#include "support/UiTest.h"
#include "tests/framework/core/TemporaryHome.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The built program, started by the test, on a desktop of its own and in a
// home of its own: the set-up every end-to-end test of the program shares.
// The desktop comes up before each test, as the test describes it; a test
// whose desktop cannot be had on this machine skips, one whose desktop did
// not come up fails.
class DesktopProgramTest : public UiWindowTest
{
public:
    // From the window to what the test waits for: the sanitized program on
    // a busy machine takes over 20 s to open its ALSA device.
    static constexpr int programTimeoutMs = 60000;

protected:
    struct Desktop
    {
        DesktopSession::WindowManager windowManager;
        int width = DesktopSession::screenWidth;
        int height = DesktopSession::screenHeight;
        std::optional<DesktopSession::Dock> dock = std::nullopt;
    };

    // The desktop the test runs on.
    virtual Desktop desktopWanted() const = 0;

    void SetUp() override;
    void TearDown() override;

    DesktopSession::WindowManager windowManager() const { return desktopWanted().windowManager; }
    bool managed() const { return windowManager() != DesktopSession::WindowManager::none; }
    // Whether the window manager gives windows sizes of its own: a tiling
    // one, and the test's own that keeps them.
    bool keepsSizes() const
    {
        return windowManager() == DesktopSession::WindowManager::i3
               || windowManager() == DesktopSession::WindowManager::keeping;
    }
    const std::string& display() const { return desktop->getDisplay(); }

    // The lines the program logged, without time stamps and tag.
    juce::StringArray programLog() const;

    // The place, zoom and full screen the program left in its preferences.
    struct StoredWindow
    {
        juce::String x, y, scale, fullScreen;

        static StoredWindow read();

        bool operator== (const StoredWindow& other) const
        {
            return x == other.x && y == other.y && scale == other.scale && fullScreen == other.fullScreen;
        }

        friend std::ostream& operator<< (std::ostream& out, const StoredWindow& stored)
        {
            return out << "WindowX " << stored.x << ", WindowY " << stored.y << ", AppUiScale " << stored.scale
                       << ", FullScreen " << stored.fullScreen;
        }
    };

    // Leaves a place and zoom, and full screen when told, as an earlier run
    // of the program would have.
    static void storeWindow (int x, int y, double scale, std::optional<bool> fullScreen = std::nullopt);

    // Waits until the window shows as the condition wants with the program
    // and the window manager both idle: each has answered a round trip
    // after the other, so what the one asked of the other has been done.
    // Gives the bounds it shows then; the test has failed when it did not
    // within the time.
    programwindows::Bounds awaitSettled (unsigned long window,
                                         const std::function<bool (const programwindows::Bounds&)>& met);
    void expectSettledAt (unsigned long window, const programwindows::Bounds& expected);

    // The round trips of awaitSettled: through the program that made the
    // window, the window manager if one runs, and the program again, for
    // what the window manager told it last. False, with a failure, when
    // one did not come.
    bool settle (unsigned long window);

    // Why keys pressed through the X server cannot reach the program here;
    // empty when they can. Only a window manager makes a window active.
    std::string whyNoKeys() const;

    // The program's main window once it shows and holds the X input focus;
    // 0 when it never did.
    unsigned long awaitActiveWindow (RunningProgram& program);

    // A window the program shows beside its main one under the name, once
    // it has the input focus; 0 when none did within the time.
    unsigned long awaitFocusedBeside (RunningProgram& program, unsigned long main, const std::string& name);

    // Whether the window and its frame lie whole in the work area.
    bool wholeInWorkArea (unsigned long window, const programwindows::Bounds& b) const;

    // Presses the chords of keysyms in turn through the X server, once, and
    // waits until what they do is done: a key pressed the moment the window
    // is active counts as much as a later one.
    bool pressAndAwait (const std::vector<std::vector<std::string>>& chords, const std::function<bool()>& done);

    // Closes the window as a window manager does, and checks that the
    // program ends well; tells what it logged when it does not end.
    void closeProgram (RunningProgram& program, unsigned long window) const;

    // The program's window once it has painted its panel, or the whole
    // screen around it, saved as a screenshot when screenshots are wanted;
    // the name tells a desktop with a window manager.
    void shootWindow (unsigned long window, const juce::String& name, bool wholeScreen = false);

    // The whole screen as it is now, the same way.
    void shootScreen (const juce::String& name);

    TemporaryHome home;
    std::unique_ptr<DesktopSession> desktop;

private:
    void save (const programwindows::Capture& capture, const juce::String& name);
};
