#include "framework/presets/PresetFileTransfer.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/presets/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace filesystem
{
bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    return ::stat (a.getFullPathName().toRawUTF8(), &first) == 0
           && ::stat (b.getFullPathName().toRawUTF8(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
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
    return errno == EXDEV && copyFileReplacing (source, target) && source.deleteFile();
}
} // namespace filesystem
