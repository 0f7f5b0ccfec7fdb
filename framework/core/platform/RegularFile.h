#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <optional>
#include <sys/types.h>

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

// Which file a path led to: the file it names through symbolic links, or the
// entry itself where the links lead nowhere. Another process may put a new
// file in its place at any moment, under the same path.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    bool operator== (const FileIdentity& other) const noexcept
    {
        return device == other.device && inode == other.inode;
    }
};

// The file the path leads to now; nothing when the path names nothing.
std::optional<FileIdentity> identifyFile (const char* path);

// Reads the file at the path, following symbolic links, into out when it is
// a regular file of at most maxSize bytes; out is empty otherwise. A FIFO
// would block the opening thread until a writer came and a link to a device
// such as /dev/zero never ends, so neither is ever read. When found is given,
// it tells which file the bytes, or the refusal, came from.
FileRead readRegularFile (const juce::File& file, std::size_t maxSize, juce::MemoryBlock& out,
                          std::optional<FileIdentity>* found = nullptr);
} // namespace filesystem
