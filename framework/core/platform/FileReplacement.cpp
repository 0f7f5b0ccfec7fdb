#include "framework/core/platform/FileReplacement.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// JUCE's FileOutputStream neither reports a short final write nor a failed
// close, so the bytes go out through the system calls themselves.
bool writeWhole (const juce::File& file, const juce::MemoryBlock& bytes)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;

    const auto* data = static_cast<const char*> (bytes.getData());
    size_t remaining = bytes.getSize();
    bool ok = true;

    while (ok && remaining > 0)
    {
        const auto written = ::write (fd, data, remaining);
        if (written < 0 && errno == EINTR)
            continue;

        ok = written > 0;
        if (ok)
        {
            data += written;
            remaining -= static_cast<size_t> (written);
        }
    }

    ok = ok && ::fsync (fd) == 0;
    return ::close (fd) == 0 && ok;
}

bool readsBackAs (const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock written;
    return file.loadFileAsData (written) && written == bytes;
}
} // namespace

bool replaceFileWithXml (const juce::File& target, const juce::XmlElement& element)
{
    juce::MemoryOutputStream text;
    element.writeTo (text);
    return replaceFileWithBytes (target, text.getMemoryBlock());
}

bool replaceFileWithBytes (const juce::File& target, const juce::MemoryBlock& bytes)
{
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    return writeWhole (temporary.getFile(), bytes) && readsBackAs (temporary.getFile(), bytes)
           && temporary.overwriteTargetFileWithTemporary();
}
