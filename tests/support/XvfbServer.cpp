#include "support/XvfbServer.h"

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
constexpr auto xvfbStartTimeout = std::chrono::seconds (30);
constexpr int programNotFound = 127;
}

bool XvfbServer::prepareTiedChild (pid_t parent)
{
    prctl (PR_SET_PDEATHSIG, SIGTERM);
    const auto null = open ("/dev/null", O_WRONLY);
    if (null >= 0)
    {
        dup2 (null, STDOUT_FILENO);
        dup2 (null, STDERR_FILENO);
        close (null);
    }
    return getppid() == parent;
}

void XvfbServer::stop (pid_t& pid)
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

XvfbServer::XvfbServer (int width, int height)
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
        if (! prepareTiedChild (parent))
            _exit (1);
        execlp ("Xvfb", "Xvfb", "-displayfd", readyFd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp",
                "-noreset", static_cast<char*> (nullptr));
        _exit (programNotFound);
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
    while (poll (&waitForNumber, 1, static_cast<int> (xvfbStartTimeout.count() * 1000)) > 0)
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
    if (! number.empty())
    {
        display = ":" + number;
        return;
    }

    // A child that could not run the program closed the pipe as it ended.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    auto ended = waitpid (serverPid, &status, WNOHANG);
    while (ended == 0 && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
        ended = waitpid (serverPid, &status, WNOHANG);
    }
    if (ended == serverPid)
    {
        serverPid = -1;
        if (WIFEXITED (status) && WEXITSTATUS (status) == programNotFound)
        {
            skipReason = "Xvfb is not installed (scripts/install-deps.sh installs xvfb)";
            return;
        }
    }
    error = "Xvfb did not give a display number within " + std::to_string (xvfbStartTimeout.count()) + " s";
}

XvfbServer::~XvfbServer()
{
    stop (serverPid);
}
