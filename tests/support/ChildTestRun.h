#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Runs some of this test executable's tests again in a child process, for
// checks that need what a process makes only once (JUCE's singletons and
// caches, a plug-in's process-wide objects, the locale) made afresh.
namespace childtests
{
// This process's environment without GoogleTest's variables: its sharding
// would leave the child's tests to another shard.
inline std::vector<std::string> environmentWithoutGoogleTest()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::string (*variable).rfind ("GTEST_", 0) != 0)
            variables.emplace_back (*variable);
    return variables;
}

// Starts the tests that `filter` names, disabled ones included, with the
// given environment, for a test that works beside them; 0 when the child
// could not start. The child writes its failures to this process's output.
//
// With an emulator named, the child runs through it: a kernel without
// support for the executable's machine (a 64-bit one built without 32-bit
// emulation) refuses to execute it, and under QEMU's user-mode emulator that
// refusal cannot even reach posix_spawn, whose parent the emulator lets go on
// at once: the child just ends with status 127. The emulator itself reports
// the executable's own path as /proc/self/exe.
inline pid_t start (const std::string& filter, std::vector<std::string> variables, const std::string& emulator = {})
{
    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back (variable.data());
    environment.push_back (nullptr);

    std::string self = "/proc/self/exe";
    if (! emulator.empty())
    {
        char path[4096] = {};
        const auto length = ::readlink (self.c_str(), path, sizeof (path) - 1);
        if (length <= 0)
            return 0;
        self.assign (path, static_cast<std::size_t> (length));
    }
    std::string program = emulator.empty() ? self : emulator;
    std::string filterArgument = "--gtest_filter=" + filter;
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> arguments { program.data() };
    if (! emulator.empty())
        arguments.push_back (self.data());
    arguments.insert (arguments.end(), { filterArgument.data(), disabled.data(), nullptr });

    pid_t child = 0;
    if (posix_spawn (&child, program.c_str(), nullptr, nullptr, arguments.data(), environment.data()) != 0)
        return 0;
    return child;
}

// Waits for a child that start() made; succeeds when its tests all passed.
inline testing::AssertionResult finish (pid_t child)
{
    if (child == 0)
        return testing::AssertionFailure() << "could not start the child process";
    int status = 0;
    if (waitpid (child, &status, 0) != child)
        return testing::AssertionFailure() << "lost the child process";
    if (! WIFEXITED (status))
        return testing::AssertionFailure() << "the child process died of signal " << WTERMSIG (status);
    if (WEXITSTATUS (status) == 127)
        return testing::AssertionFailure() << "the child process ended with status 127: its program did not start";
    if (WEXITSTATUS (status) != 0)
        return testing::AssertionFailure() << "the child's failures are above";
    return testing::AssertionSuccess();
}

// Runs the tests that `filter` names, as start() does, and succeeds when
// they all pass.
inline testing::AssertionResult pass (const std::string& filter, std::vector<std::string> variables)
{
    return finish (start (filter, std::move (variables)));
}
} // namespace childtests
