/*
 * Brings up an X server, then a dock if asked, then a window manager, and takes them down again.
 * The constructor stops at the first step that leaves a skip reason or an error, so both have to
 * be checked before the session is used. Openbox, fluxbox and i3 run as child processes, started
 * by fork and watched until they manage the screen; the keeping one is an object of this process.
 * The destructor ends the server's clients before the server goes.
 */
#include "DesktopSession.h"
#include "ProgramSearch.h"
#include "ProgramWindows.h"
#include "RefusingWindowManager.h"
#include "support/ClientRoundTrip.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr auto desktopStartTimeout = std::chrono::seconds (30);
// About openbox's frame, for the window manager of the test's own.
const RefusingWindowManager::Frame keepingFrame { 1, 1, 20, 4 };

bool writeFile (const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories (file.parent_path());
    std::ofstream out (file);
    out << text;
    return out.good();
}
}

std::string DesktopSession::nameOf (WindowManager windowManager)
{
    // Has no default case, so compilers can warn when a window manager is added without a name.
    switch (windowManager)
    {
        case WindowManager::none: return "Bare";
        case WindowManager::openbox: return "Openbox";
        case WindowManager::fluxbox: return "Fluxbox";
        case WindowManager::i3: return "I3";
        case WindowManager::keeping: return "Keeping";
    }
    return {};
}

bool DesktopSession::publishesWorkArea (WindowManager windowManager)
{
    // For i3 and the keeping one this is false: the constructor then does not wait for a work
    // area, and workArea gives the whole screen.
    return windowManager == WindowManager::openbox || windowManager == WindowManager::fluxbox;
}

DesktopSession::DesktopSession (WindowManager windowManager, int width, int height, std::optional<Dock> dock)
    : manager (windowManager),
      screen { 0, 0, width, height }
{
    std::vector<std::string> command;
    if (windowManager != WindowManager::none && windowManager != WindowManager::keeping)
    {
        // Looked up before the server starts, so a program that is not installed costs no server.
        // An empty command means the skip reason or error is set already.
        command = windowManagerCommand (windowManager);
        if (command.empty())
            return;
    }

    server = std::make_unique<XvfbServer> (width, height);
    skipReason = server->getSkipReason();
    error = server->getError();
    display = server->getDisplay();
    if (! skipReason.empty() || ! error.empty())
        return;
    // For the tests' round trips through the programs on it.
    if (! preparePings (display))
    {
        error = "could not connect to " + display;
        return;
    }
    // Shown first, as a session's panel is: openbox drops a window mapped
    // while it starts, and takes in those that show before it.
    if (dock)
    {
        dockWindow = std::make_unique<DockWindow> (display, dock->edge, dock->thickness, width, height);
        error = dockWindow->getError();
    }
    if (! error.empty())
        return;
    // The command is empty for the bare and the keeping session, which have no process to start.
    if (! command.empty())
        startWindowManager (command);
    if (windowManager == WindowManager::keeping)
    {
        keepingManager = std::make_unique<RefusingWindowManager> (display, keepingFrame);
        error = keepingManager->getError();
        keepingManager->refuseRequests (true);
    }
    // Without this wait a test could place windows before the dock's strip is out of the work
    // area. An earlier error must be checked first, as the assignment would overwrite it.
    if (error.empty() && dockWindow != nullptr && publishesWorkArea (windowManager))
        error = dockWindow->awaitWorkArea();
}

std::vector<std::string> DesktopSession::windowManagerCommand (WindowManager windowManager)
{
    // Whatever is neither openbox nor fluxbox counts as i3, so the bare and the keeping session
    // must not come here.
    const char* program = windowManager == WindowManager::openbox   ? "openbox"
                          : windowManager == WindowManager::fluxbox ? "fluxbox"
                                                                    : "i3";
    const auto found = findProgramOnPath (program);
    if (found.empty())
    {
        skipReason = std::string (program) + " is not installed (scripts/install-deps.sh installs it)";
        return {};
    }
    // Returns before a folder is made: home stays empty, and startWindowManager then leaves HOME
    // as it is.
    if (windowManager == WindowManager::openbox)
        return { found, "--sm-disable" };

    // An array and not a pointer to the literal, because mkdtemp writes the name it chose over the
    // six X's.
    char folder[] = "/tmp/echolith-desktop-XXXXXX";
    if (mkdtemp (folder) == nullptr)
    {
        error = "could not make a home for the window manager";
        return {};
    }
    // Kept before anything is written, so that the destructor removes the folder even if writing
    // the configuration fails.
    home = folder;
    if (windowManager == WindowManager::fluxbox)
    {
        // A plain background of its own: the packaged styles' wallpaper
        // needs a setter, without which fluxbox shows a message window. The
        // toolbar would take a strip of the screen.
        const auto config = home / ".fluxbox";
        if (writeFile (config / "init", "session.configVersion: 13\n"
                                        "session.screen0.toolbar.visible: false\n"
                                        "session.screen0.workspaces: 1\n"
                                        "session.styleFile: "
                                            + (config / "style").string() + "\n")
            && writeFile (config / "style", "background: flat\nbackground.color: #303030\n"))
            return { found, "-rc", (config / "init").string() };
    }
    else
    {
        // Without a bar block there is no bar, and a configuration of its
        // own runs no first-start wizard. Its socket stays in its home.
        const auto config = home / "i3.conf";
        if (writeFile (config, "# i3 config file (v4)\n"
                               "font pango:monospace 8\n"
                               "ipc-socket "
                                   + (home / "ipc").string() + "\n"))
            return { found, "-c", config.string() };
    }
    error = "could not write the window manager's configuration into " + home.string();
    return {};
}

DockWindow::Area DesktopSession::workArea() const
{
    if (dockWindow != nullptr && publishesWorkArea (manager))
        return dockWindow->spaceLeft();
    return screen;
}

std::string DesktopSession::startOpenbox()
{
    // The keeping window manager has no process id, so it is asked for separately.
    if (windowManagerPid > 0 || keepingManager != nullptr)
        return "a window manager runs already";
    const auto command = windowManagerCommand (WindowManager::openbox);
    // For openbox the command is empty only when the program was not found, so the skip reason
    // holds the explanation.
    if (command.empty())
        return skipReason;
    startWindowManager (command);
    // Changed only on success; from then on workArea goes by what openbox publishes.
    if (error.empty())
        manager = WindowManager::openbox;
    return error;
}

DesktopSession::~DesktopSession()
{
    // The dock's connection is closed while the server, a member destroyed after this body, still
    // runs: Xlib ends the process by default when a connection breaks under it.
    dockWindow.reset();
    keepingManager.reset();
    XvfbServer::stop (windowManagerPid);
    if (! home.empty())
    {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all (home, ignored);
    }
}

void DesktopSession::startWindowManager (const std::vector<std::string>& command)
{
    const auto name = std::filesystem::path (command.front()).filename().string();
    std::vector<char*> arguments;
    // The pointers lead into the strings of command, which outlive the call to execv. The list has
    // to end with a null pointer.
    for (const auto& word : command)
        arguments.push_back (const_cast<char*> (word.c_str()));
    arguments.push_back (nullptr);

    // Read before the fork, since in the child getpid gives the child's own number.
    const auto parent = getpid();
    windowManagerPid = fork();
    if (windowManagerPid == 0)
    {
        // The child leaves by _exit, which runs none of the exit handlers and flushes none of the
        // stream buffers it copied from the test process.
        if (! XvfbServer::prepareTiedChild (parent))
            _exit (1);
        setenv ("DISPLAY", display.c_str(), 1);
        if (! home.empty())
            setenv ("HOME", home.c_str(), 1);
        execv (arguments[0], arguments.data());
        // Reached only when execv failed. The parent sees the child end and reports that it
        // stopped at once.
        _exit (127);
    }
    if (windowManagerPid < 0)
    {
        error = "could not start " + name;
        return;
    }
    awaitManaged (name);
}

void DesktopSession::awaitManaged (const std::string& name)
{
    // It manages the screen once it has put up its check window.
    const auto deadline = std::chrono::steady_clock::now() + desktopStartTimeout;
    while (! programwindows::hasWindowManager (display))
    {
        int status = 0;
        // With WNOHANG waitpid gives 0 while the process runs, and its id once it has ended, which
        // also reaps it. The id is then forgotten, as the system may give the number to another
        // process.
        if (waitpid (windowManagerPid, &status, WNOHANG) == windowManagerPid)
        {
            windowManagerPid = -1;
            error = name + " stopped at once";
            return;
        }
        // The process id stays set here, so the destructor still ends a window manager that was
        // merely slow.
        if (std::chrono::steady_clock::now() > deadline)
        {
            error = name + " did not manage the screen within " + std::to_string (desktopStartTimeout.count()) + " s";
            return;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
}
