#include "DesktopSession.h"
#include "ProgramSearch.h"
#include "ProgramWindows.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr auto desktopStartTimeout = std::chrono::seconds (30);

// In a child about to run a program: it ends with the test process, even
// when that one crashes; false when the test process is already gone.
bool tieDesktopToTest (pid_t parent)
{
    prctl (PR_SET_PDEATHSIG, SIGTERM);
    return getppid() == parent;
}

void silenceDesktopProgram()
{
    const auto null = open ("/dev/null", O_WRONLY);
    if (null >= 0)
    {
        dup2 (null, STDOUT_FILENO);
        dup2 (null, STDERR_FILENO);
        close (null);
    }
}
}

DesktopSession::DesktopSession (WindowManager windowManager, int width, int height)
{
    const auto xvfb = findProgramOnPath ("Xvfb");
    if (xvfb.empty())
    {
        skipReason = "Xvfb is not installed (scripts/install-deps.sh installs xvfb)";
        return;
    }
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

    startServer (xvfb, width, height);
    if (error.empty() && ! openbox.empty())
        startWindowManager (openbox);
}

DesktopSession::~DesktopSession()
{
    stop (windowManagerPid);
    stop (serverPid);
}

void DesktopSession::stop (pid_t& pid)
{
    if (pid <= 0)
        return;
    kill (pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    int status = 0;
    while (waitpid (pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill (pid, SIGKILL);
            waitpid (pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    pid = -1;
}

void DesktopSession::startServer (const std::string& program, int width, int height)
{
    // -displayfd: the server takes a free display number itself and writes
    // it once it accepts connections, so parallel starts cannot race for one.
    int ready[2] = { -1, -1 };
    if (pipe (ready) != 0)
    {
        error = "no pipe for Xvfb";
        return;
    }

    const auto parent = getpid();
    const auto size = std::to_string (width) + "x" + std::to_string (height) + "x24";
    const auto readyFd = std::to_string (ready[1]);
    serverPid = fork();
    if (serverPid == 0)
    {
        close (ready[0]);
        if (! tieDesktopToTest (parent))
            _exit (1);
        silenceDesktopProgram();
        execl (program.c_str(), "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*> (nullptr));
        _exit (127);
    }
    close (ready[1]);
    if (serverPid < 0)
    {
        close (ready[0]);
        error = "could not start Xvfb";
        return;
    }

    pollfd waitForNumber { ready[0], POLLIN, 0 };
    std::string number;
    char digits[16];
    while (poll (&waitForNumber, 1, static_cast<int> (desktopStartTimeout.count() * 1000)) > 0)
    {
        const auto count = read (ready[0], digits, sizeof (digits));
        if (count <= 0)
            break;
        number.append (digits, static_cast<size_t> (count));
        if (number.find ('\n') != std::string::npos)
            break;
    }
    close (ready[0]);
    while (! number.empty() && (number.back() == '\n' || number.back() == ' '))
        number.pop_back();
    if (number.empty())
        error = "Xvfb did not give a display number within " + std::to_string (desktopStartTimeout.count()) + " s";
    else
        display = ":" + number;
}

void DesktopSession::startWindowManager (const std::string& program)
{
    const auto parent = getpid();
    windowManagerPid = fork();
    if (windowManagerPid == 0)
    {
        if (! tieDesktopToTest (parent))
            _exit (1);
        silenceDesktopProgram();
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
