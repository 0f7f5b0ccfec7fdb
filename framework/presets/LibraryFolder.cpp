#include "framework/presets/LibraryFolder.h"

#include <cstdlib>
#include <memory>

namespace filesystem
{
juce::File resolveLinks (const juce::File& item)
{
    const auto path = item.getFullPathName();
    if (path.isEmpty())
        return {};
    std::unique_ptr<char, decltype (&std::free)> real (::realpath (path.toRawUTF8(), nullptr), &std::free);
    return real != nullptr ? juce::File (juce::String::fromUTF8 (real.get())) : juce::File();
}

bool liesInsideDataFolder (const FileSystem& fileSystem, const juce::String& kind, const juce::File& item,
                           bool mayBeTheFolder)
{
    const auto folderPath = fileSystem.getDataFolder (kind);
    if (folderPath.isEmpty())
        return false;

    const auto folder = resolveLinks (juce::File (folderPath));
    const auto real = resolveLinks (item);
    if (folder == juce::File() || real == juce::File())
        return false;
    return real.isAChildOf (folder) || (mayBeTheFolder && real == folder);
}
} // namespace filesystem
