#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// The built program, started as a user would, in the test's home and on
// the given display: a process of its own, because alsa-lib reads its
// configuration once per process. A launcher given (such as pw-jack, with
// its arguments) starts it, and must end in an exec of it. It is killed if
// it still runs when this goes.
class RunningProgram
{
public:
    explicit RunningProgram (const std::string& displayName, const std::vector<std::string>& launcher = {});
    ~RunningProgram();

    pid_t getPid() const noexcept { return pid; }

    // Its main window once it shows; 0 when it never did, or the program
    // ended first.
    unsigned long awaitWindow();

    // Closes the window as a window manager does, and gives the exit
    // status once the program ended within the time. The request is sent
    // again now and then: one that arrives while the program is still
    // setting up its window may go unheard, as with a window manager.
    std::optional<int> closeAndAwaitExit (unsigned long window);

    // Sends the signal and gives the exit status once the program ended
    // within the time.
    std::optional<int> signalAndAwaitExit (int signalNumber);

    // Gives the exit status once the program ended within the time, by
    // whatever made it end.
    std::optional<int> awaitExit();

private:
    bool hasExited();
    void noteExit (int waitStatus);

    const std::string display;
    pid_t pid = -1;
    std::optional<int> exitStatus;

    RunningProgram (const RunningProgram&) = delete;
    RunningProgram& operator= (const RunningProgram&) = delete;
};

// The lines the program's instance (the one running as standalone) logged
// in the home, without time stamps and tag.
juce::StringArray programLogLines (const juce::File& home);
