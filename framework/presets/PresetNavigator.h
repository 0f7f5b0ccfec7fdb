#pragma once

#include "framework/presets/URLs.h"

#include <juce_core/juce_core.h>

#include <memory>

class FactoryPresets;

namespace filesystem
{
class FileSystem;
class PresetFileParser;
}

// Tells which preset comes before or after the current one, for the
// editor's previous and next commands. It steps through the order the
// browser last showed; when the current preset is not in it, through a list
// built on the spot from the preset's own folder, or from the factory bank.
// Both ends wrap around.
//
// Threads: message thread only. It holds no lock of its own; its lists lock
// themselves.
class PresetNavigator
{
public:
    PresetNavigator (filesystem::PresetFileParser& parser, filesystem::FileSystem& fileSystem, FactoryPresets& factory);

    // The browser's order, handed over when it closes with a choice.
    void setList (const juce::StringArray& addresses);

    // Factory addresses that lists built here leave out.
    void setDeletedFactoryPresets (const juce::StringArray& addresses);

    // Empty when there is nothing to step to.
    juce::String getNext (const juce::String& address);
    juce::String getPrevious (const juce::String& address);

private:
    // The cached list when it holds the address, else a new one, or null
    // when none can be built.
    const URLs* listHolding (const juce::String& address);

    filesystem::PresetFileParser& parser;
    filesystem::FileSystem& fileSystem;
    FactoryPresets& factory;
    std::unique_ptr<URLs> cached;
    std::unique_ptr<URLs> deleted;

    JUCE_DECLARE_NON_COPYABLE (PresetNavigator)
};
