#pragma once

#include "DockWindow.h"
#include "support/XvfbServer.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RefusingWindowManager;

// A desktop of its own for one end-to-end test: Xvfb on a display number it
// picks itself, bare or with a window manager managing its windows, as a
// user's session would, and with a dock along one edge when asked. A window
// manager runs in a home of the session's own, with a configuration written
// there: nothing of the user's, and no bar, panel or first-start wizard of
// its own. The test process's own display, on which JUCE runs, is left
// alone, and so is every X server and window manager this object did not
// start. It ends its processes, and only them, when it goes; they also end
// with the test process, whatever the reason.
class DesktopSession
{
public:
    enum class WindowManager
    {
        none,
        // Stacking, framing windows at once.
        openbox,
        // Stacking, with a title bar of its own.
        fluxbox,
        // Tiling: a window takes the tile's size.
        i3,
        // The test's own (RefusingWindowManager), keeping every window at
        // the size it first had.
        keeping
    };

    // "Openbox", "Fluxbox", "I3", "Keeping", "Bare": for test names.
    static std::string nameOf (WindowManager windowManager);

    // Whether the window manager publishes a work area beside a dock.
    static bool publishesWorkArea (WindowManager windowManager);

    static constexpr int screenWidth = 1280;
    static constexpr int screenHeight = 1024;

    struct Dock
    {
        DockWindow::Edge edge;
        int thickness;
    };

    // A screen of the given size, 1280 x 1024 unless told. A dock shows
    // before the window manager starts, which then leaves its strip out of
    // the work area.
    explicit DesktopSession (WindowManager windowManager, int width = screenWidth, int height = screenHeight,
                             std::optional<Dock> dock = std::nullopt);
    ~DesktopSession();

    // Why the session cannot be had on this machine; empty when it can.
    const std::string& getSkipReason() const noexcept { return skipReason; }
    // Why it did not come up; empty once it did.
    const std::string& getError() const noexcept { return error; }
    // ":N", for $DISPLAY.
    const std::string& getDisplay() const noexcept { return display; }

    // The room the session's windows have: the screen less the dock's strip
    // where a window manager publishes that, the whole screen otherwise.
    DockWindow::Area workArea() const;

    // Starts openbox on a bare session's server, as a user who starts a
    // window manager after the programs, and waits until it manages the
    // screen. Why it did not; empty once it does.
    std::string startOpenbox();

private:
    // The program and its arguments that run the window manager with a
    // configuration written into the session's home; empty, with the skip
    // reason or error set, when it cannot run.
    std::vector<std::string> windowManagerCommand (WindowManager windowManager);
    void startWindowManager (const std::vector<std::string>& command);
    void awaitManaged (const std::string& name);

    WindowManager manager;

    std::unique_ptr<XvfbServer> server;
    pid_t windowManagerPid = -1;
    std::unique_ptr<RefusingWindowManager> keepingManager;
    std::filesystem::path home;
    std::unique_ptr<DockWindow> dockWindow;
    DockWindow::Area screen;
    std::string display;
    std::string skipReason;
    std::string error;

    DesktopSession (const DesktopSession&) = delete;
    DesktopSession& operator= (const DesktopSession&) = delete;
};
