/*
 * Keeps descriptors by id and, separately, the factory document and removed list by partset name,
 * so groups with the same name share both. Registering the first group of a name reads its removed
 * list from the preferences; the list is then changed in memory only, and the destructor writes it
 * back. The preferences and the file system are not owned and must outlive the library.
 */
#include "framework/presets/PartsetLibrary.h"

#include "framework/core/platform/Preferences.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/XmlReader.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace
{
[[noreturn]] void invalidId()
{
    throw std::runtime_error ("Invalid partsetId");
}
}

PartsetLibrary::PartsetLibrary (juce::PropertySet* preferencesToUse, filesystem::FileSystem& files)
    : preferences (preferencesToUse),
      fileSystem (files)
{
}

PartsetLibrary::~PartsetLibrary()
{
    // Ids 1 and 2 may both carry the name "Filter"; the set lets that name's list be written once.
    // Names without a registered group are not written.
    std::set<juce::String> written;
    for (const auto& [id, descriptor] : byId)
    {
        const auto name = descriptor->getName();
        if (written.insert (name).second)
            preferences::setDeletedFactoryPartsets (preferences, name, getDeletedFactoryPartsets (name));
    }
}

void PartsetLibrary::registerPartset (int partsetId, std::unique_ptr<PartsetDescriptor> descriptor)
{
    // Several groups may share a name; the preference is read once for all.
    const auto name = descriptor->getName();
    // This must run before the descriptor is stored, or the name would always be found. Reading
    // again for a second group would discard removals made since the first was registered.
    const bool nameKnown =
        std::any_of (byId.begin(), byId.end(), [&] (const auto& entry) { return entry.second->getName() == name; });
    if (! nameKnown)
        byName[name].deletedFactoryPartsets = preferences::getDeletedFactoryPartsets (preferences, name);

    fileSystem.getDataFolder ("Partsets/" + name);
    byId[partsetId] = std::move (descriptor);
}

void PartsetLibrary::setFactoryPartsets (const juce::String& partsetName, const juce::String& xmlText)
{
    // The earlier document is released here, so a pointer obtained from findByName must not be
    // kept across this call.
    byName[partsetName].factoryPartsets = std::shared_ptr<juce::XmlElement> (xmlreader::parse (xmlText));
}

PartsetDescriptor& PartsetLibrary::getById (int partsetId) const
{
    const auto found = byId.find (partsetId);
    if (found == byId.end())
        invalidId();
    return *found->second;
}

PartsetDescriptor& PartsetLibrary::getByIndex (int position) const
{
    if (position < 0 || position >= size())
        invalidId();
    // Positions follow ascending ids, not the order of registration: with ids 7 and 3 registered,
    // position 0 gives 3.
    return *std::next (byId.begin(), position)->second;
}

const juce::XmlElement* PartsetLibrary::findByName (const juce::String& partsetName) const
{
    const auto found = byName.find (partsetName);
    return found != byName.end() ? found->second.factoryPartsets.get() : nullptr;
}

juce::StringArray PartsetLibrary::getDeletedFactoryPartsets (const juce::String& partsetName) const
{
    const auto found = byName.find (partsetName);
    return found != byName.end() ? found->second.deletedFactoryPartsets : juce::StringArray();
}

void PartsetLibrary::setDeletedFactoryPartsets (const juce::String& partsetName, const juce::StringArray& deleted)
{
    byName[partsetName].deletedFactoryPartsets = deleted;
}
