/*
 * Waits for a child up to a deadline: it tries to reap it, sleeps until the child ends or a short
 * time has passed, and tries again.
 */
#include "ProcessExit.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
std::optional<int> reapIfEnded (pid_t child)
{
    int status = 0;
    // waitpid gives 0 while the child runs and -1 on an error; both come out as nothing.
    if (waitpid (child, &status, WNOHANG) == child)
        return status;
    return std::nullopt;
}
}

std::optional<int> awaitProcessExit (pid_t child, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A process descriptor becomes readable when the process ends. Kernels
    // before 5.3, and emulators that lack the call, get a waitpid every
    // 50 ms instead.
    int descriptor = static_cast<int> (syscall (SYS_pidfd_open, child, 0));
    for (;;)
    {
        if (auto status = reapIfEnded (child))
        {
            if (descriptor >= 0)
                close (descriptor);
            return status;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());
        // Checked after the reap, so a timeout of zero still collects a child that has already
        // ended.
        if (left.count() <= 0)
            break;
        if (descriptor >= 0)
        {
            pollfd ended { descriptor, POLLIN, 0 };
            // An interrupted poll leads to another round with the time left; another failure gives
            // up the descriptor for the 50 ms rounds.
            if (poll (&ended, 1, static_cast<int> (left.count())) < 0 && errno != EINTR)
            {
                close (descriptor);
                descriptor = -1;
            }
        }
        else
        {
            std::this_thread::sleep_for (std::min (left, std::chrono::milliseconds (50)));
        }
    }
    if (descriptor >= 0)
        close (descriptor);
    return std::nullopt;
}
