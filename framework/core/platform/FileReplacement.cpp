#include "framework/core/platform/FileReplacement.h"

#include "framework/presets/FolderEntry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// JUCE's FileOutputStream neither reports a short final write nor a failed
// close, so the bytes go out through the system calls themselves. Created
// tells whether the file is this call's own, to be removed on failure; the
// result is 0 or the error of the step that failed.
int writeWhole (const juce::File& file, const juce::MemoryBlock& bytes, bool& created)
{
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd < 0)
        return errno;

    const auto* data = static_cast<const char*> (bytes.getData());
    size_t remaining = bytes.getSize();
    int error = 0;

    while (error == 0 && remaining > 0)
    {
        const auto written = ::write (fd, data, remaining);
        if (written < 0 && errno == EINTR)
            continue;

        if (written < 0)
            error = errno;
        else if (written == 0)
            error = ENOSPC;
        else
        {
            data += written;
            remaining -= static_cast<size_t> (written);
        }
    }

    if (error == 0 && ::fsync (fd) != 0)
        error = errno;
    if (::close (fd) != 0 && error == 0)
        error = errno;
    return error;
}

bool readsBackAs (const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock written;
    return file.loadFileAsData (written) && written == bytes;
}

bool fail (juce::String* failure, const juce::String& reason)
{
    if (failure != nullptr)
        *failure = reason;
    return false;
}
} // namespace

juce::File freeHiddenNameBeside (const juce::File& target, const juce::String& prefix)
{
    const auto folder = target.getParentDirectory();
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        const auto name = prefix + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
        const auto file = filesystem::folderEntry (folder, name);
        if (file != juce::File() && ! file.exists() && ! file.isSymbolicLink())
            return file;
    }
    return {};
}

bool replaceFileWithXml (const juce::File& target, const juce::XmlElement& element, juce::String* failure)
{
    juce::MemoryOutputStream text;
    element.writeTo (text);
    return replaceFileWithBytes (target, text.getMemoryBlock(), failure);
}

bool replaceFileWithBytes (const juce::File& target, const juce::MemoryBlock& bytes, juce::String* failure)
{
    const auto temporary = freeHiddenNameBeside (target, ".saving-");
    if (temporary == juce::File())
        return fail (failure, "no free name for a temporary file beside it");

    bool created = false;
    juce::String reason;
    if (const int error = writeWhole (temporary, bytes, created); error != 0)
        reason = std::strerror (error);
    else if (! readsBackAs (temporary, bytes))
        reason = "what was written did not read back the same";
    else if (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        reason = std::strerror (errno);
    else
        return true;

    if (created)
        ::unlink (temporary.getFullPathName().toRawUTF8());
    return fail (failure, reason);
}
