#pragma once

#include <juce_core/juce_core.h>

namespace filesystem
{
class FileSystem;

// One of the user's library folders as the disk really has it, every
// symbolic link followed. Operations that change files check their paths
// here first, so that no address, name or link planted in the library
// makes them reach beside or above it.
//
// Threads: holds only the resolved path; message thread in practice.
class LibraryFolder
{
public:
    // The data folder of the kind ("Presets", "Partsets"); a folder that is
    // missing and cannot be made leaves the library empty, and every check
    // then fails: a name appended to "" would be a path from "/".
    LibraryFolder (const FileSystem& fileSystem, const juce::String& kind);

    bool exists() const noexcept { return root != juce::File(); }

    // The real path of what the path names, when that exists and is the
    // library folder or inside it; juce::File() otherwise, also for an
    // empty path.
    juce::File resolve (const juce::String& path) const;

    // Whether the real folder holding the item is the library or inside it.
    // The item itself is not followed: a link in the library may be moved
    // or trashed as a link.
    bool holds (const juce::File& item) const;

    // Whether the item itself, links followed, is inside the library, or is
    // the library folder when that is allowed: for folders that are
    // renamed, trashed or shown as a whole.
    bool contains (const juce::File& item, bool mayBeTheLibrary) const;

private:
    static juce::File realPath (const juce::String& path);

    juce::File root;
};
} // namespace filesystem
