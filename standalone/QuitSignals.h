#pragma once

#include <csignal>
#include <functional>
#include <iterator>
#include <thread>

// Turns the signals that end a desktop session or come from `kill` or the
// terminal (SIGTERM, SIGHUP, SIGINT) into a call on a thread of its own, so
// that the program starts its quit (saves what it keeps, arms the time
// limit) whatever its message thread waits on, then asks that thread to
// close the window as the close button does, instead of vanishing. The
// handler only writes a byte into a pipe that the thread reads.
//
// One object at a time: it owns the signals' handlers while it lives and
// gives back the ones it found (JUCE's own for SIGINT).
//
// Threads: made and destroyed on one thread; the call runs on the object's
// thread, which the destructor stops and waits for. The handler runs on
// whichever thread the signal interrupts and touches only the pipe's write
// end, which is set before the handlers are installed and cleared after
// they are given back.
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitSignal);
    ~QuitSignals();

    static constexpr int handledSignals[] = { SIGTERM, SIGHUP, SIGINT };

private:
    void takeSignals();

    int readEnd = -1;
    int writeEnd = -1;
    std::function<void()> onQuitSignal;
    std::thread watch;
    struct sigaction previous[std::size (handledSignals)] {};

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};
