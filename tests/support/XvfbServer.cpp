#include "support/XvfbServer.h"

#include <chrono>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// A starved machine has been seen to take over half a minute.
constexpr auto xvfbStartTimeout = std::chrono::seconds (120);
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

    // The number comes once the server accepts connections; nothing else
    // is waited for. A signal for the test process interrupts the wait but
    // does not end it, and the deadline counts from the start.
    const auto deadline = std::chrono::steady_clock::now() + xvfbStartTimeout;
    std::string number;
    bool closed = false;
    while (number.find ('\n') == std::string::npos && ! closed)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd waitForNumber { ready[0], POLLIN, 0 };
        const auto polled = poll (&waitForNumber, 1, static_cast<int> (left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char digits[16];
        const auto count = read (ready[0], digits, sizeof (digits));
        if (count < 0 && errno == EINTR)
            continue;
        closed = count <= 0;
        if (count > 0)
            number.append (digits, static_cast<size_t> (count));
    }
    close (ready[0]);
    if (number.find ('\n') != std::string::npos)
    {
        number.resize (number.find ('\n'));
        display = ":" + number;
        return;
    }

    // A server that closed the pipe without a number has ended, or ends
    // now: one that could not run the program, for one.
    int status = 0;
    auto ended = waitpid (serverPid, &status, WNOHANG);
    const auto endDeadline = std::chrono::steady_clock::now() + std::chrono::seconds (closed ? 30 : 0);
    while (ended == 0 && std::chrono::steady_clock::now() < endDeadline)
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
        error = "Xvfb ended before it gave a display number ("
                + (WIFEXITED (status) ? "status " + std::to_string (WEXITSTATUS (status))
                                      : "signal " + std::to_string (WTERMSIG (status)))
                + ")";
        return;
    }
    error = closed ? "Xvfb closed its pipe without giving a display number"
                   : "Xvfb did not give a display number within " + std::to_string (xvfbStartTimeout.count()) + " s";
}

XvfbServer::~XvfbServer()
{
    stop (serverPid);
}
