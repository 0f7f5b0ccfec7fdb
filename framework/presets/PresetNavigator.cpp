/*
 * Steps from one preset address to the next or previous one within a cached list. The list is kept
 * while it contains the address asked for; otherwise a new one is built from the user file's
 * folder or from the factory bank. A list given through setList takes the same place in the cache
 * and is replaced by the same rule.
 */
#include "framework/presets/PresetNavigator.h"

#include "framework/presets/FactoryPresets.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/presetfinder/Scanners.h"

#include <vector>

namespace
{
// Appends each batch to a vector owned by the caller, which must outlive the collector.
class AddToVec : public presetfinder::Callback
{
public:
    explicit AddToVec (std::vector<PresetDescriptor>& target)
        : items (target)
    {
    }

    void add (const std::vector<PresetDescriptor>& batch) override
    {
        items.insert (items.end(), batch.begin(), batch.end());
    }

private:
    std::vector<PresetDescriptor>& items;
};

// A user file steps through its own folder, without the folders below; any
// other address through the factory bank, where every child counts.
std::unique_ptr<URLs> createPresetList (const juce::String& address, const filesystem::FileSystem& fileSystem,
                                        FactoryPresets& factory, const filesystem::PresetFileParser& parser,
                                        const URLs* deleted)
{
    auto list = std::make_unique<URLs>();

    if (filesystem::isUserUrl (address) || filesystem::isUserFxpUrl (address) || filesystem::isUserBankUrl (address)
        || filesystem::isUserFxbUrl (address))
    {
        std::vector<PresetDescriptor> found;
        AddToVec collect (found);
        presetfinder::scanFolder (fileSystem, parser, filesystem::getParentUrl (address),
                                  presetfinder::SearchCriteria(), collect);
        // Dropping repeated addresses gives each preset one place in the list, so its neighbours
        // are unambiguous.
        for (const auto& preset : found)
            list->addIfNotAlreadyThere (preset.url);
        return list;
    }

    const auto* bank = factory.getBank();
    // Without a bank there is no list, and stepping gives an empty address.
    if (bank == nullptr)
        return nullptr;

    for (int number = 1; number <= bank->getNumChildElements(); ++number)
    {
        const auto url = juce::String (filesystem::factoryPrefix) + "/" + juce::String (number);
        // Removed presets are left out but the rest keep their numbers: with three programs and
        // the second removed, the list ends in 1 and 3.
        if (deleted == nullptr || ! deleted->contains (url))
            list->addIfNotAlreadyThere (url);
    }
    return list;
}
} // namespace

PresetNavigator::PresetNavigator (filesystem::PresetFileParser& fileParser, filesystem::FileSystem& library,
                                  FactoryPresets& factoryBank)
    : parser (fileParser),
      fileSystem (library),
      factory (factoryBank)
{
}

void PresetNavigator::setList (const juce::StringArray& addresses)
{
    cached = std::make_unique<URLs> (addresses);
}

void PresetNavigator::setDeletedFactoryPresets (const juce::StringArray& addresses)
{
    // Used when the next factory list is built; a list already cached stays as it is.
    deleted = std::make_unique<URLs> (addresses);
}

const URLs* PresetNavigator::listHolding (const juce::String& address)
{
    // The new list need not contain the address, for instance when it names a removed factory
    // preset; the next call with it then builds the list again. The returned pointer holds only
    // until the cache is replaced.
    if (cached == nullptr || ! cached->contains (address))
        cached = createPresetList (address, fileSystem, factory, parser, deleted.get());
    return cached.get();
}

juce::String PresetNavigator::getNext (const juce::String& address)
{
    const auto* list = listHolding (address);
    return list != nullptr ? list->getNextAfter (address) : juce::String();
}

juce::String PresetNavigator::getPrevious (const juce::String& address)
{
    const auto* list = listHolding (address);
    return list != nullptr ? list->getPreviousBefore (address) : juce::String();
}
