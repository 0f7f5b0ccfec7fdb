#include "standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace
{
// The handler's only way out: a plain int would do for one thread, but the
// signal may interrupt any of the program's threads.
std::atomic<int> signalPipe { -1 };
static_assert (std::atomic<int>::is_always_lock_free, "read in a signal handler");

void writeQuitRequest (int)
{
    const auto savedErrno = errno;
    const auto fd = signalPipe.load();
    if (fd >= 0)
    {
        // A full pipe already holds a request: dropping this one loses
        // nothing.
        const char request = 'q';
        [[maybe_unused]] const auto written = write (fd, &request, 1);
    }
    errno = savedErrno;
}
}

QuitSignals::QuitSignals (std::function<void()> onQuit)
    : onQuitSignal (std::move (onQuit))
{
    int ends[2] = { -1, -1 };
    if (pipe2 (ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return;
    readEnd = ends[0];
    writeEnd = ends[1];
    signalPipe.store (writeEnd);

    juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int) { takeSignals(); });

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
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    close (readEnd);
    close (writeEnd);
}

void QuitSignals::takeSignals()
{
    // Signals that came together make one request.
    char requests[16];
    bool any = false;
    while (read (readEnd, requests, sizeof (requests)) > 0)
        any = true;
    if (any && onQuitSignal)
        onQuitSignal();
}
