#include "framework/presets/PresetFileTransfer.h"

#include "framework/core/platform/FileReplacement.h"
#include "framework/presets/RegularFile.h"

#include <cerrno>
#include <cstdio>

namespace filesystem
{
bool copyFileReplacing (const juce::File& source, const juce::File& target)
{
    juce::MemoryBlock bytes;
    return readRegularFile (source, maxPresetFileSize, bytes) == FileRead::read && ! target.isDirectory()
           && replaceFileWithBytes (target, bytes);
}

bool moveFileReplacing (const juce::File& source, const juce::File& target)
{
    if (target.isDirectory())
        return false;
    if (std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;
    return errno == EXDEV && copyFileReplacing (source, target) && source.deleteFile();
}
} // namespace filesystem
