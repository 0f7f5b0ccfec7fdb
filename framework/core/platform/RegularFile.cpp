/*
 * Reads a whole file into memory only after checking its type and size twice, by path before
 * opening and by descriptor afterwards. The second check counts, as it describes the very file the
 * bytes come from. The identity is updated alongside each check, and every return goes through one
 * lambda that hands it to the caller.
 */
#include "framework/core/platform/RegularFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filesystem
{
namespace
{
struct Descriptor
{
    explicit Descriptor (int opened)
        : fd (opened)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    const int fd;
};

// Only the reported size is checked here. Files under /proc, for instance, report 0 and still
// yield bytes, so readAll counts for itself.
bool isSmallRegularFile (const struct stat& info, std::size_t maxSize)
{
    return S_ISREG (info.st_mode) && info.st_size >= 0 && static_cast<std::uint64_t> (info.st_size) <= maxSize;
}

// The file may grow after it was measured: at most one byte past the limit
// is read, enough to tell.
bool readAll (int fd, std::size_t maxSize, juce::MemoryBlock& out)
{
    juce::MemoryOutputStream bytes (out, false);
    char buffer[65536];
    for (;;)
    {
        const auto got = ::read (fd, buffer, sizeof (buffer));
        // A signal arrived before any byte was read; nothing is lost by asking again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.write (buffer, static_cast<std::size_t> (got));
        if (bytes.getDataSize() > maxSize)
            return false;
    }
}
FileIdentity identityOf (const struct stat& info)
{
    return { info.st_dev, info.st_ino };
}
} // namespace

std::optional<FileIdentity> identifyFile (const char* path)
{
    struct stat info
    {
    };
    // stat fails on a link whose target is gone; lstat then identifies the link itself.
    if (::stat (path, &info) == 0 || ::lstat (path, &info) == 0)
        return identityOf (info);
    return std::nullopt;
}

FileRead readRegularFile (const juce::File& file, std::size_t maxSize, juce::MemoryBlock& out,
                          std::optional<FileIdentity>* found)
{
    out.reset();
    const auto path = file.getFullPathName();
    std::optional<FileIdentity> identity;
    const auto result = [&] (FileRead read)
    {
        if (found != nullptr)
            *found = identity;
        return read;
    };

    // Measured before opening: opening some devices already does something.
    struct stat info
    {
    };
    if (::stat (path.toRawUTF8(), &info) != 0)
    {
        // errno must be tested before identifyFile, whose own calls may overwrite it.
        if (errno == ENOENT || errno == ENOTDIR)
            return result (FileRead::missing);
        identity = identifyFile (path.toRawUTF8());
        return result (FileRead::refused);
    }
    identity = identityOf (info);
    if (S_ISDIR (info.st_mode))
        return result (FileRead::missing);
    if (! isSmallRegularFile (info, maxSize))
        return result (FileRead::refused);

    // Without blocking, and measured again once open, in case the path was
    // replaced in between.
    const Descriptor opened (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // O_NONBLOCK lets a FIFO swapped in since the first check open without waiting for a writer,
    // so that fstat can refuse it.
    if (opened.fd < 0)
        return result (errno == ENOENT ? FileRead::missing : FileRead::refused);
    if (::fstat (opened.fd, &info) != 0)
        return result (FileRead::refused);
    identity = identityOf (info);
    if (! isSmallRegularFile (info, maxSize) || ! readAll (opened.fd, maxSize, out))
    {
        // readAll may have stored part of the file before failing. An empty file, by contrast, is
        // a successful read, so callers must go by the result and not by the size of out.
        out.reset();
        return result (FileRead::refused);
    }
    return result (FileRead::read);
}
} // namespace filesystem
