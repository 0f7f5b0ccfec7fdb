#include "framework/presets/URLs.h"

#include "framework/presets/AddressMove.h"

URLs::URLs (const juce::StringArray& addresses)
    : entries (addresses)
{
}

URLs::URLs (const URLs& other)
{
    const juce::ScopedLock sl (other.lock);
    entries = other.entries;
}

URLs& URLs::operator= (const URLs& other)
{
    entries = other.entries;
    return *this;
}

URLs URLs::fromCommaSeparated (const juce::String& text)
{
    if (text.isEmpty())
        return {};

    auto addresses = juce::StringArray::fromTokens (text, ",", {});
    addresses.removeDuplicates (true);
    addresses.removeEmptyStrings (true);
    return URLs (addresses);
}

int URLs::size() const
{
    const juce::ScopedLock sl (lock);
    return entries.size();
}

juce::String URLs::get (int index) const
{
    const juce::ScopedLock sl (lock);
    return entries[index];
}

bool URLs::isEmpty() const
{
    const juce::ScopedLock sl (lock);
    return entries.isEmpty();
}

int URLs::indexOf (const juce::String& address) const
{
    const juce::ScopedLock sl (lock);
    return entries.indexOf (address, true);
}

bool URLs::contains (const juce::String& address) const
{
    return indexOf (address) >= 0;
}

void URLs::addIfNotAlreadyThere (const juce::String& address)
{
    const juce::ScopedLock sl (lock);
    entries.addIfNotAlreadyThere (address, true);
}

void URLs::removeString (const juce::String& address)
{
    const juce::ScopedLock sl (lock);
    entries.removeString (address, true);
}

void URLs::followMove (const juce::String& from, const juce::String& to)
{
    const juce::ScopedLock sl (lock);
    juce::StringArray moved;
    for (const auto& entry : entries)
    {
        const auto address = filesystem::addressAfterMove (entry, from, to);
        if (address.isNotEmpty() && ! moved.contains (address, true))
            moved.add (address);
    }
    entries.swapWith (moved);
}

juce::String URLs::joinWithCommas() const
{
    const juce::ScopedLock sl (lock);
    return entries.joinIntoString (",");
}

void URLs::clear()
{
    const juce::ScopedLock sl (lock);
    entries.clear();
}

juce::String URLs::getNextAfter (const juce::String& address) const
{
    const juce::ScopedLock sl (lock);
    if (entries.isEmpty())
        return {};

    const int next = indexOf (address) + 1;
    return next < entries.size() ? entries[next] : entries[0];
}

juce::String URLs::getPreviousBefore (const juce::String& address) const
{
    const juce::ScopedLock sl (lock);
    if (entries.isEmpty())
        return {};

    const int previous = indexOf (address) - 1;
    return previous >= 0 ? entries[previous] : entries[entries.size() - 1];
}
