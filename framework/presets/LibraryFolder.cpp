/*
 * Fixes the library's real path at construction and compares other paths with it after following
 * their links as well. holds() and contains() both go through resolve(), so with an empty root
 * they are false. The root is not looked up again afterwards.
 */
#include "framework/presets/LibraryFolder.h"

#include "framework/presets/FileSystem.h"

#include <filesystem>

namespace filesystem
{
LibraryFolder::LibraryFolder (const FileSystem& fileSystem, const juce::String& kind)
    : root (realPath (fileSystem.getDataFolder (kind)))
{
    // canonical() also accepts a plain file, which cannot serve as the library.
    if (! root.isDirectory())
        root = juce::File();
}

juce::File LibraryFolder::realPath (const juce::String& path)
{
    if (path.isEmpty())
        return {};
    // With an error code, canonical() reports a missing path here instead of throwing.
    std::error_code failed;
    const auto resolved = std::filesystem::canonical (juce::File (path).getFullPathName().toStdString(), failed);
    return failed ? juce::File() : juce::File (juce::String (resolved.string()));
}

juce::File LibraryFolder::resolve (const juce::String& path) const
{
    if (! exists())
        return {};
    const auto real = realPath (path);
    return real != juce::File() && (real == root || real.isAChildOf (root)) ? real : juce::File();
}

bool LibraryFolder::holds (const juce::File& item) const
{
    // Only the parent must exist, so an item yet to be created can be checked too.
    return item != juce::File() && resolve (item.getParentDirectory().getFullPathName()) != juce::File();
}

bool LibraryFolder::contains (const juce::File& item, bool mayBeTheLibrary) const
{
    const auto real = resolve (item.getFullPathName());
    return real != juce::File() && (mayBeTheLibrary || real != root);
}
} // namespace filesystem
