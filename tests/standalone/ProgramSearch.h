#pragma once

#include <cstdlib>
#include <fstream>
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

// Why a client of this process's word size cannot be tested against the
// program, a server: it is of another (the 32-bit tests run under QEMU
// beside the machine's 64-bit servers); empty when it is not.
inline std::string otherWordSize (const std::string& program)
{
    std::ifstream in (program, std::ios::binary);
    char header[5] = {};
    if (! in.read (header, sizeof (header)) || std::string (header, 4) != "\177ELF")
        return {};
    const int serverWordSize = header[4] == 1 ? 32 : header[4] == 2 ? 64 : 0;
    const int clientWordSize = static_cast<int> (sizeof (void*)) * 8;
    if (serverWordSize == 0 || serverWordSize == clientWordSize)
        return {};
    return program + " here is a " + std::to_string (serverWordSize) + "-bit program and this test a "
           + std::to_string (clientWordSize) + "-bit client";
}
