#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Starts a program (arguments[0] is its path) as a child of this process,
// with its standard output and error written to a file, and gives its
// process id, or -1 when it could not fork. The child gets SIGTERM when this
// process ends, even when it crashes, so no server or monitor outlives a
// test.
//
// Everything the child needs is made before the fork: other threads of this
// process may hold the allocator's lock.
enum class ChildOutput
{
    replace,
    append
};

pid_t startChildProgram (const std::vector<std::string>& arguments, const std::string& outputPath, ChildOutput output);
