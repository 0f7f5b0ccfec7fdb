#pragma once

#include "DockWindow.h"
#include "support/XvfbServer.h"

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

// A desktop of its own for one end-to-end test: Xvfb on a display number it
// picks itself, bare or with openbox managing its windows, as a user's
// session would, and with a dock along one edge when asked. The test process's own display, on which JUCE runs, is
// left alone, and so is every X server and window manager this object did
// not start. It ends its two processes, and only them, when it goes; they
// also end with the test process, whatever the reason.
class DesktopSession
{
public:
    enum class WindowManager
    {
        none,
        openbox
    };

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
    void startWindowManager (const std::string& program);

    std::unique_ptr<XvfbServer> server;
    pid_t windowManagerPid = -1;
    std::unique_ptr<DockWindow> dockWindow;
    DockWindow::Area screen;
    std::string display;
    std::string skipReason;
    std::string error;

    DesktopSession (const DesktopSession&) = delete;
    DesktopSession& operator= (const DesktopSession&) = delete;
};
