#include "framework/core/platform/FileReplacement.h"

#include "framework/core/platform/SavesInFlight.h"
#include "framework/presets/FolderEntry.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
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

// The system's text for an error, safe on any thread, as std::strerror is
// not. The C library has strerror_r in two forms: GNU's returns the text,
// which need not be in the buffer; XSI's fills the buffer and returns 0.
// The library's headers declare one, so the other overload goes unused.
[[maybe_unused]] juce::String textOfError (const char* text, const char*, int)
{
    return text;
}

[[maybe_unused]] juce::String textOfError (int result, const char* buffer, int error)
{
    return result == 0 ? juce::String (buffer) : "error " + juce::String (error);
}

juce::String describeError (int error)
{
    char buffer[256] = {};
    return textOfError (::strerror_r (error, buffer, sizeof buffer), buffer, error);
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
        // From the kernel, as JUCE's shared generator is not safe to use
        // on several threads at once.
        std::uint64_t random = 0;
        if (::getrandom (&random, sizeof random, 0) != static_cast<ssize_t> (sizeof random))
            return {};
        const auto name = prefix + juce::String::toHexString (static_cast<juce::int64> (random));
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
    // From before the temporary file exists until it is renamed or removed.
    const SavesInFlight::Save underWay (SavesInFlight::ofProcess());
    const auto temporary = freeHiddenNameBeside (target, ".saving-");
    if (temporary == juce::File())
        return fail (failure, "no free name for a temporary file beside it");

    bool created = false;
    juce::String reason;
    if (const int error = writeWhole (temporary, bytes, created); error != 0)
        reason = describeError (error);
    else if (! readsBackAs (temporary, bytes))
        reason = "what was written did not read back the same";
    else if (std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        reason = describeError (errno);
    else
        return true;

    if (created)
        ::unlink (temporary.getFullPathName().toRawUTF8());
    return fail (failure, reason);
}
