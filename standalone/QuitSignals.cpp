#include "standalone/QuitSignals.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace
{
// The handler's only way out: a plain int would do for one thread, but the
// signal may interrupt any of the program's threads.
std::atomic<int> signalPipe { -1 };
static_assert (std::atomic<int>::is_always_lock_free, "read in a signal handler");

constexpr char quitRequest = 'q';
constexpr char stopRequest = 's';

void writeQuitRequest (int)
{
    const auto savedErrno = errno;
    const auto fd = signalPipe.load();
    if (fd >= 0)
    {
        // A full pipe already holds a request: dropping this one loses
        // nothing.
        [[maybe_unused]] const auto written = write (fd, &quitRequest, 1);
    }
    errno = savedErrno;
}
}

QuitSignals::QuitSignals (std::function<void()> onQuit)
    : onQuitSignal (std::move (onQuit))
{
    int ends[2] = { -1, -1 };
    if (pipe2 (ends, O_CLOEXEC) != 0)
        return;
    // The handler never waits; the thread does.
    if (fcntl (ends[1], F_SETFL, O_NONBLOCK) != 0)
    {
        close (ends[0]);
        close (ends[1]);
        return;
    }
    readEnd = ends[0];
    writeEnd = ends[1];
    try
    {
        watch = std::thread ([this] { takeSignals(); });
    }
    catch (const std::system_error&)
    {
        close (std::exchange (readEnd, -1));
        close (std::exchange (writeEnd, -1));
        return;
    }
    signalPipe.store (writeEnd);

    struct sigaction action
    {
    };
    action.sa_handler = writeQuitRequest;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size (handledSignals); ++i)
        sigaction (handledSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals()
{
    if (readEnd < 0)
        return;
    for (size_t i = 0; i < std::size (handledSignals); ++i)
        sigaction (handledSignals[i], &previous[i], nullptr);
    signalPipe.store (-1);
    // The thread drains the pipe all the time, so there is room for this.
    while (write (writeEnd, &stopRequest, 1) < 0 && errno == EINTR)
        continue;
    watch.join();
    close (readEnd);
    close (writeEnd);
}

void QuitSignals::takeSignals()
{
    for (;;)
    {
        // Signals that came together make one request.
        char requests[16];
        const auto got = read (readEnd, requests, sizeof (requests));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || std::memchr (requests, stopRequest, static_cast<size_t> (got)) != nullptr)
            return;
        if (onQuitSignal)
            onQuitSignal();
    }
}
