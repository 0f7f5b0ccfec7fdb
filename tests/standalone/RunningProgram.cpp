/*
 * Launches a program as a child process on a chosen display, then finds its window, asks it to
 * close or signals it, and keeps how it ended. The constructor spawns the child; each later wait
 * polls or blocks on its pid until the child has ended or a fixed time is up. Once the child is
 * reaped, its pid must not be waited for again, so noteExit stores the result and later calls
 * answer from exitStatus.
 */
#include "RunningProgram.h"

#include "ProcessExit.h"
#include "ProgramWindows.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
// Generous: the 32-bit program may run under an emulator.
constexpr auto programStartTimeout = std::chrono::seconds (120);
constexpr auto programExitTimeout = std::chrono::seconds (60);
}

RunningProgram::RunningProgram (const std::string& displayName, const std::vector<std::string>& launcher)
    : display (displayName)
{
    std::vector<std::string> words (launcher);
    const std::string emulator = ECHOLITH_PROGRAM_EMULATOR;
    if (! emulator.empty())
        words.push_back (emulator);
    words.push_back (ECHOLITH_PROGRAM);
    // These pointers refer to the strings inside words, so words must not grow or change from here
    // until the spawn.
    std::vector<char*> arguments;
    for (auto& word : words)
        arguments.push_back (word.data());
    arguments.push_back (nullptr);
    std::vector<std::string> settings;
    // The inherited DISPLAY is left out, so that the one appended below is the only one the child
    // can find.
    for (auto** variable = environ; *variable != nullptr; ++variable)
        if (std::string (*variable).rfind ("DISPLAY=", 0) != 0)
            settings.emplace_back (*variable);
    settings.push_back ("DISPLAY=" + display);
    std::vector<char*> environment;
    for (auto& setting : settings)
        environment.push_back (setting.data());
    environment.push_back (nullptr);
    // Unlike posix_spawnp, this does not search PATH for the first word. On failure pid becomes
    // -1, which the methods test for before use: kill and waitpid would take -1 to mean many
    // processes, not one.
    if (posix_spawn (&pid, arguments[0], nullptr, nullptr, arguments.data(), environment.data()) != 0)
        pid = -1;
}

RunningProgram::~RunningProgram()
{
    // With an exit status noted the child is already reaped, and its pid may belong to another
    // process by now.
    if (pid > 0 && ! exitStatus)
    {
        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
    }
}

unsigned long RunningProgram::awaitWindow()
{
    const auto deadline = std::chrono::steady_clock::now() + programStartTimeout;
    while (pid > 0 && std::chrono::steady_clock::now() < deadline && ! hasExited())
    {
        if (const auto window = programwindows::find ("Echolith", pid, display))
            return window;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
    return 0;
}

std::optional<int> RunningProgram::closeAndAwaitExit (unsigned long window)
{
    const auto deadline = std::chrono::steady_clock::now() + programExitTimeout;
    while (pid > 0 && std::chrono::steady_clock::now() < deadline && ! hasExited())
    {
        // Each round waits at most 5 seconds before asking again, or less near the deadline: with
        // 2 seconds left it waits 2.
        programwindows::requestClose (window, display);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now());
        if (const auto status = awaitProcessExit (pid, std::min (left, std::chrono::milliseconds (5000))))
            noteExit (*status);
    }
    return exitStatus;
}

std::optional<int> RunningProgram::signalAndAwaitExit (int signalNumber)
{
    // An empty result means that the signal could not be sent or that the program outlived the
    // wait.
    if (pid <= 0 || kill (pid, signalNumber) != 0)
        return std::nullopt;
    return awaitExit();
}

std::optional<int> RunningProgram::awaitExit()
{
    if (pid > 0 && ! exitStatus)
        if (const auto status =
                awaitProcessExit (pid, std::chrono::duration_cast<std::chrono::milliseconds> (programExitTimeout)))
            noteExit (*status);
    return exitStatus;
}

bool RunningProgram::hasExited()
{
    int status = 0;
    // WNOHANG makes waitpid return 0 at once while the child still runs; only its own pid means
    // that status was filled in.
    if (! exitStatus && waitpid (pid, &status, WNOHANG) == pid)
        noteExit (status);
    return exitStatus.has_value();
}

void RunningProgram::noteExit (int waitStatus)
{
    // A death by signal is told apart from a normal exit as shells do it: SIGTERM, 15, gives 143.
    exitStatus = WIFEXITED (waitStatus) ? WEXITSTATUS (waitStatus) : 128 + WTERMSIG (waitStatus);
}

juce::StringArray programLogLines (const juce::File& home)
{
    juce::StringArray all, lines;
    all.addLines (home.getChildFile (".config/.logs/Brinmoor/Echolith.log").loadFileAsString());
    // The last matching line wins, so with several runs in the log the newest counts. The tag is
    // the word after " - " with its trailing space.
    juce::String tag;
    for (const auto& line : all)
        if (line.endsWith ("Running as standalone"))
            tag = line.fromFirstOccurrenceOf (" - ", false, false).upToFirstOccurrenceOf (" ", true, false);
    if (tag.isEmpty())
        return {};
    for (const auto& line : all)
        if (line.contains (tag))
            lines.add (line.fromFirstOccurrenceOf (tag, false, false).trimEnd());
    return lines;
}
