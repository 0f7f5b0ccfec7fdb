#pragma once

#include "framework/presets/presetfinder/Presets.h"
#include "framework/presets/presetfinder/SearchCriteria.h"

#include <juce_core/juce_core.h>

#include <memory>

class FactoryPresets;

namespace filesystem
{
class FileSystem;
class PresetFileParser;
}

namespace presetfinder
{
// Lists or searches presets for the browser on "preset-search-thread": the
// factory bank, the bank the host last restored and the user library. What
// it finds reaches the result list in batches of ten, in source order: the
// factory programs, the current bank's programs, then the library folder by
// folder, depth first. No notification marks the end; the list simply stops
// growing.
//
// Threads: every operation but run() is called on the message thread. Each
// request first cancels, waiting for the running search to end, and only
// then sets the search fields, which the search thread reads only while it
// runs: the two never touch them at once. The result list is changed on the
// search thread only under the message-manager lock (AddToPresetsCallback).
class FindPresets : public juce::Thread
{
public:
    enum SearchMode
    {
        all = 0,
        folder = 1,
        factory = 2,
        urlList = 3,
        currentBank = 4
    };

    using MatchMode = SearchCriteria::MatchMode;

    // The preferences may be null; they give the deleted factory presets.
    // The thread is not started.
    FindPresets (Presets& presets, juce::PropertySet* preferences, FactoryPresets& factory,
                 filesystem::PresetFileParser& parser, filesystem::FileSystem& fileSystem);
    ~FindPresets() override;

    // Stops a running search, waiting for it without a time limit, empties
    // the list with one broadcast, and lets go of the bank.
    void cancel();

    // The presets directly in one library folder, all of them.
    void searchFolder (const juce::String& folderUrl);
    void searchFactory();
    void searchBank (std::shared_ptr<juce::XmlElement> bank);

    // The presets whose addresses are listed: the favourites or the recent
    // presets.
    void searchUrls (const URLs& urls, std::shared_ptr<juce::XmlElement> bank);

    // Everything, matched by the mode; text gives the terms of matchText.
    void search (int matchMode, const juce::String& text, std::shared_ptr<juce::XmlElement> bank);

    void run() override;

private:
    Presets& presets;
    juce::PropertySet* const preferences;
    FactoryPresets& factoryPresets;
    filesystem::PresetFileParser& parser;
    filesystem::FileSystem& fileSystem;
    int mode = all;
    SearchCriteria criteria;
    juce::String folderUrl;
    std::shared_ptr<juce::XmlElement> bank;

    JUCE_DECLARE_NON_COPYABLE (FindPresets)
};
} // namespace presetfinder
