#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>

// Waits for a child process of this one to end, blocked in poll() on a
// descriptor of the process rather than asking waitpid again and again.
// Gives the raw wait status and reaps the child once it ended within the
// time; nothing while it still runs.
std::optional<int> awaitProcessExit (pid_t child, std::chrono::milliseconds timeout);
