#pragma once

#include <juce_core/juce_core.h>

namespace filesystem
{
// Turns library addresses of on-disk locations into file paths and finds,
// creating them when needed, the user's library folders. Paths use "/" and
// may begin with "~/", which juce::File expands to the home folder.
//
// Threads: implementations hold only immutable configuration and may be used
// from any thread (the preset search calls it beside the message thread).
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // The folder of a kind of library content: "Presets", "Partsets" or
    // "Partsets/<partset name>". Empty when the folder cannot be created.
    virtual juce::String getDataFolder (const juce::String& kind) const = 0;

    virtual bool directoryExists (const juce::String& path) const = 0;

    // The path of a "[User]", "[UsBk]", "[UsFp]", "[UsFb]" or "[Part]"
    // address; empty for every other address and for one that would lead
    // outside its library folder.
    virtual juce::String resolveUrl (const juce::String& address) const = 0;

    // For an address ending in ".xml": the folder beside that file named
    // after the file without its extension. Empty otherwise.
    virtual juce::String getPresetFilePath (const juce::String& address) const = 0;
};
} // namespace filesystem
