#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace filesystem
{
// Preset and bank files are read whole; none that the program or a host
// writes comes near this size.
inline constexpr std::size_t maxPresetFileSize = 16 * 1024 * 1024;

enum class FileRead
{
    read,
    missing, // nothing, or a folder, at the path
    refused  // a FIFO, a device or a socket, a file above the size, or unreadable
};

// Reads the file at the path, following symbolic links, into out when it is
// a regular file of at most maxSize bytes; out is empty otherwise. A FIFO
// would block the opening thread until a writer came and a link to a device
// such as /dev/zero never ends, so neither is ever read.
FileRead readRegularFile (const juce::File& file, std::size_t maxSize, juce::MemoryBlock& out);
} // namespace filesystem
