/*
 * Replaces preset files by copy or rename, refusing first when source and target are one file. A
 * move tries a plain rename and turns to the copy only when the two lie on different file systems.
 */
#include "framework/presets/PresetFileTransfer.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/core/platform/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace filesystem
{
bool isSameFile (const juce::File& a, const juce::File& b)
{
    // The standard library's check compares device and inode with the
    // large-file calls, which 32-bit builds need for today's inode numbers.
    std::error_code failed;
    // A target that does not exist yet sets the error code and so counts as a different file,
    // which lets a copy to a new name proceed.
    const auto same =
        std::filesystem::equivalent (a.getFullPathName().toStdString(), b.getFullPathName().toStdString(), failed);
    return same && ! failed;
}

bool copyFileReplacing (const juce::File& source, const juce::File& target)
{
    if (isSameFile (source, target))
        return false;
    juce::MemoryBlock bytes;
    return readRegularFile (source, maxPresetFileSize, bytes) == FileRead::read && ! target.isDirectory()
           && replaceFileWithBytes (target, bytes);
}

bool moveFileReplacing (const juce::File& source, const juce::File& target)
{
    if (target.isDirectory() || isSameFile (source, target))
        return false;
    if (std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;
    // The order protects the source: it is deleted only once the copy has succeeded. Errors other
    // than EXDEV fail at once.
    return errno == EXDEV && copyFileReplacing (source, target) && source.deleteFile();
}
} // namespace filesystem
