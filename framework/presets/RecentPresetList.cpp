/*
 * Keeps addresses in memory, newest first, and converts them to and from a single preferences
 * value. Adding, moving and clearing change only the memory copy, so save must follow for a change
 * to last, and load replaces whatever was there.
 */
#include "framework/presets/RecentPresetList.h"

#include "framework/presets/AddressMove.h"
#include "framework/presets/XmlReader.h"

namespace
{
const char* const preferenceKey = "RecentPresets";
const char* const listTag = "PRESETS";
const char* const entryTag = "PRESET";
const char* const pathAttribute = "path";
}

RecentPresetList::RecentPresetList (int maximumSize)
    : capacity (maximumSize)
{
}

int RecentPresetList::size() const
{
    return urls.size();
}

juce::String RecentPresetList::get (int index) const
{
    return urls[index];
}

void RecentPresetList::add (const juce::String& url)
{
    if (capacity <= 0)
        return;

    // Removed first, so that an address already listed does not push out another entry when the
    // list is full.
    urls.removeString (url, false);
    // Leaves room for one: with a capacity of 10 and 10 entries, removal starts at index 9 and 9
    // stay.
    if (urls.size() >= capacity)
        urls.removeRange (capacity - 1, urls.size());

    urls.insert (0, url);
}

void RecentPresetList::followMove (const juce::String& from, const juce::String& to)
{
    juce::StringArray moved;
    for (const auto& url : urls)
    {
        const auto address = filesystem::addressAfterMove (url, from, to);
        if (address.isNotEmpty() && ! moved.contains (address))
            moved.add (address);
    }
    urls.swapWith (moved);
}

juce::StringArray RecentPresetList::readStored (const juce::PropertySet& preferences)
{
    juce::StringArray stored;

    if (const auto xml = xmlreader::parse (preferences.getValue (preferenceKey)))
    {
        for (const auto* entry : xml->getChildIterator())
        {
            const auto path = entry->getStringAttribute (pathAttribute);
            if (entry->getTagName() == entryTag && path.isNotEmpty())
                stored.add (path);
        }

        return stored;
    }

    // Reached when the value does not parse as XML. Tokens keep their quotes, so the first and
    // last characters are cut off: "a","b" gives a and b.
    for (const auto& token : juce::StringArray::fromTokens (preferences.getValue (preferenceKey), ",", "\""))
        stored.add (token.substring (1, token.length() - 1));

    return stored;
}

void RecentPresetList::load (const juce::PropertySet* preferences)
{
    urls = preferences != nullptr ? readStored (*preferences) : juce::StringArray();

    // The stored list may be longer than this capacity; the oldest entries at the end go.
    if (urls.size() > capacity)
        urls.removeRange (capacity, urls.size());
}

void RecentPresetList::save (juce::PropertySet* preferences) const
{
    if (preferences == nullptr)
        return;

    juce::XmlElement list (listTag);
    for (const auto& url : urls)
        list.createNewChildElement (entryTag)->setAttribute (pathAttribute, url);

    preferences->setValue (preferenceKey, &list);
}

void RecentPresetList::clear()
{
    urls.clear();
}
