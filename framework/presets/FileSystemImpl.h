#pragma once

#include "framework/presets/FileSystem.h"

#include <boost/noncopyable.hpp>

namespace filesystem
{
// The library file system of one processor. The folder of each kind is, in
// order of preference: under the "LibraryRoot" preference when it is set;
// the old ~/.Brinmoor folder when that kind's folder exists there; under
// XDG_DATA_HOME. Nothing is cached: every call looks again and creates a
// missing folder.
//
// Threads: the root is fixed at construction and every operation is const,
// so any thread may call it; folder creation relies on the file system
// alone.
class FileSystemImpl : public FileSystem, private boost::noncopyable
{
public:
    // An empty root means that none is set. A changed root takes effect when
    // the processor is next created.
    explicit FileSystemImpl (juce::String libraryRoot);

    juce::String getDataFolder (const juce::String& kind) const override;
    bool directoryExists (const juce::String& path) const override;
    juce::String resolveUrl (const juce::String& address) const override;
    juce::String getPresetFilePath (const juce::String& address) const override;

private:
    juce::String chooseFolder (const juce::String& kind) const;

    const juce::String libraryRoot;
};
} // namespace filesystem
