/*
 * Runs one preset search at a time on its own thread. Each request goes through cancel, fills in
 * the mode and what that mode needs, and starts the thread last; run() then picks the sources by
 * mode and passes one callback to the scanners in turn. The fields have no lock, so a new request
 * must keep to that order.
 */
#include "framework/presets/presetfinder/FindPresets.h"

#include "framework/presets/FactoryPresets.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/presetfinder/AddToPresetsCallback.h"
#include "framework/presets/presetfinder/Scanners.h"

#include <set>

namespace presetfinder
{
FindPresets::FindPresets (Presets& list, juce::PropertySet* preferencesToUse, FactoryPresets& factoryBank,
                          filesystem::PresetFileParser& fileParser, filesystem::FileSystem& library)
    : juce::Thread ("preset-search-thread"),
      presets (list),
      preferences (preferencesToUse),
      factoryPresets (factoryBank),
      parser (fileParser),
      fileSystem (library)
{
}

// The thread has to end here, while the members that run() uses still exist.
FindPresets::~FindPresets()
{
    stopThread (-1);
}

void FindPresets::cancel()
{
    // Stopping comes first: a batch still on its way could otherwise land in the emptied list, and
    // run() works on the bank through a plain reference.
    stopThread (-1);
    presets.clear();
    presets.broadcast();
    bank.reset();
}

void FindPresets::searchFolder (const juce::String& folderToScan)
{
    cancel();
    mode = folder;
    folderUrl = folderToScan;
    startThread();
}

void FindPresets::searchFactory()
{
    cancel();
    mode = factory;
    criteria = SearchCriteria();
    startThread();
}

void FindPresets::searchBank (std::shared_ptr<juce::XmlElement> currentBankElement)
{
    cancel();
    mode = currentBank;
    criteria = SearchCriteria();
    // cancel has just let go of the old bank. The caller's pointer came by value, so the element
    // stays alive even if it was the same one.
    bank = std::move (currentBankElement);
    startThread();
}

void FindPresets::searchUrls (const URLs& urls, std::shared_ptr<juce::XmlElement> currentBankElement)
{
    cancel();
    mode = urlList;
    criteria.matchMode = SearchCriteria::matchUrls;
    criteria.urls = urls;
    // Clears what an earlier text search left behind, as the criteria outlive a request.
    criteria.terms.clear();
    bank = std::move (currentBankElement);
    startThread();
}

void FindPresets::search (int matchMode, const juce::String& text, std::shared_ptr<juce::XmlElement> currentBankElement)
{
    cancel();
    mode = all;
    criteria.matchMode = matchMode;
    criteria.urls.clear();
    criteria.terms = SearchCriteria::splitTerms (text);
    bank = std::move (currentBankElement);
    startThread();
}

void FindPresets::run()
{
    AddToPresetsCallback callback (presets);
    const bool everywhere = mode == all || mode == urlList;

    if ((everywhere || mode == factory) && ! threadShouldExit())
        if (const auto* factoryBank = factoryPresets.getBank())
            scanFactoryBank (*factoryBank, preferences, criteria, callback);

    if ((everywhere || mode == currentBank) && bank != nullptr && ! threadShouldExit())
        scanCurrentBank (*bank, criteria, callback);

    if (everywhere && ! threadShouldExit())
    {
        // A fresh set for each run, so folders seen by an earlier search are listed again.
        std::set<juce::String> visited;
        scanFolderTree (fileSystem, parser, filesystem::userPrefix, criteria, callback, visited);
    }

    // Uses new criteria instead of the member, which searchFolder leaves as the last request set
    // it.
    if (mode == folder && ! threadShouldExit())
        scanFolder (fileSystem, parser, folderUrl, SearchCriteria(), callback);
}
} // namespace presetfinder
