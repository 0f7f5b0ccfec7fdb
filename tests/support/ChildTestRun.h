#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <string>
#include <utility>
#include <sys/wait.h>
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
inline pid_t start (const std::string& filter, std::vector<std::string> variables)
{
    std::vector<char*> environment;
    for (auto& variable : variables)
        environment.push_back (variable.data());
    environment.push_back (nullptr);

    std::string program = "/proc/self/exe";
    std::string filterArgument = "--gtest_filter=" + filter;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = { program.data(), filterArgument.data(), disabled.data(), nullptr };

    pid_t child = 0;
    if (posix_spawn (&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0)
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
