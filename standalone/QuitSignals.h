#pragma once

#include <csignal>
#include <functional>
#include <iterator>

// Turns the signals that end a desktop session or come from `kill`
// (SIGTERM, SIGHUP) into the quit request the window's close button makes,
// so that the program closes its window and writes what it keeps at
// shutdown instead of vanishing. The handler only writes a byte into a pipe
// whose other end JUCE's message loop watches; the request runs there.
// SIGINT stays JUCE's, which already quits cleanly.
//
// One object at a time: it owns the two signals' handlers while it lives
// and gives back the ones it found.
//
// Threads: made, used and destroyed on the message thread. The handler runs
// on whichever thread the signal interrupts and touches only the pipe's
// write end, which is set before the handlers are installed and cleared
// after they are given back.
class QuitSignals
{
public:
    explicit QuitSignals (std::function<void()> onQuitSignal);
    ~QuitSignals();

    static constexpr int handledSignals[] = { SIGTERM, SIGHUP };

private:
    void takeSignals();

    int readEnd = -1;
    int writeEnd = -1;
    std::function<void()> onQuitSignal;
    struct sigaction previous[std::size (handledSignals)] {};

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};
