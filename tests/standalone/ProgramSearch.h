#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

// Where a program of that name is found along $PATH; empty when nowhere.
inline std::string findProgramOnPath (const char* program)
{
    const char* path = std::getenv ("PATH");
    std::istringstream folders (path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline (folders, folder, ':');)
    {
        const auto candidate = folder + "/" + program;
        if (! folder.empty() && access (candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}
