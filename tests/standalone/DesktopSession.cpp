#include "DesktopSession.h"
#include "ProgramSearch.h"
#include "ProgramWindows.h"

#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr auto desktopStartTimeout = std::chrono::seconds (30);
}

DesktopSession::DesktopSession (WindowManager windowManager, int width, int height, std::optional<Dock> dock)
    : screen { 0, 0, width, height }
{
    std::string openbox;
    if (windowManager == WindowManager::openbox)
    {
        openbox = findProgramOnPath ("openbox");
        if (openbox.empty())
        {
            skipReason = "openbox is not installed (scripts/install-deps.sh installs it)";
            return;
        }
    }

    server = std::make_unique<XvfbServer> (width, height);
    skipReason = server->getSkipReason();
    error = server->getError();
    display = server->getDisplay();
    if (! skipReason.empty() || ! error.empty())
        return;
    // Shown first, as a session's panel is: openbox drops a window mapped
    // while it starts, and takes in those that show before it.
    if (dock)
    {
        dockWindow = std::make_unique<DockWindow> (display, dock->edge, dock->thickness, width, height);
        error = dockWindow->getError();
    }
    if (error.empty() && ! openbox.empty())
        startWindowManager (openbox);
    if (error.empty() && dockWindow != nullptr && windowManagerPid > 0)
        error = dockWindow->awaitWorkArea();
}

DockWindow::Area DesktopSession::workArea() const
{
    if (dockWindow != nullptr && windowManagerPid > 0)
        return dockWindow->spaceLeft();
    return screen;
}

std::string DesktopSession::startOpenbox()
{
    if (windowManagerPid > 0)
        return "a window manager runs already";
    const auto openbox = findProgramOnPath ("openbox");
    if (openbox.empty())
        return "openbox is not installed (scripts/install-deps.sh installs it)";
    startWindowManager (openbox);
    return error;
}

DesktopSession::~DesktopSession()
{
    dockWindow.reset();
    XvfbServer::stop (windowManagerPid);
}

void DesktopSession::startWindowManager (const std::string& program)
{
    const auto parent = getpid();
    windowManagerPid = fork();
    if (windowManagerPid == 0)
    {
        if (! XvfbServer::prepareTiedChild (parent))
            _exit (1);
        setenv ("DISPLAY", display.c_str(), 1);
        execl (program.c_str(), "openbox", "--sm-disable", static_cast<char*> (nullptr));
        _exit (127);
    }
    if (windowManagerPid < 0)
    {
        error = "could not start openbox";
        return;
    }

    // It manages the screen once it has put up its check window.
    const auto deadline = std::chrono::steady_clock::now() + desktopStartTimeout;
    while (! programwindows::hasWindowManager (display))
    {
        int status = 0;
        if (waitpid (windowManagerPid, &status, WNOHANG) == windowManagerPid)
        {
            windowManagerPid = -1;
            error = "openbox stopped at once";
            return;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            error = "openbox did not manage the screen within " + std::to_string (desktopStartTimeout.count()) + " s";
            return;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
}
