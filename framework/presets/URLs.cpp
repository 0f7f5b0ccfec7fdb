#include "framework/presets/URLs.h"

#include "framework/presets/AddressMove.h"

#include <unordered_set>

namespace
{
constexpr juce::juce_wchar separator = ',';
constexpr juce::juce_wchar quote = '"';

// The entry of a quoted field that opens at `field`, its doubled quotes
// read as one, when its closing quote stands before a separator or the end
// of the text; `field` then points past that quote. A field that only looks
// quoted is left to be read as it stands, as every earlier version did.
bool readQuotedField (juce::CharPointer_UTF8& field, juce::String& entry)
{
    if (*field != quote)
        return false;

    auto p = field;
    const auto start = ++p;
    for (;;)
    {
        if (p.isEmpty())
            return false;
        if (p.getAndAdvance() != quote)
            continue;
        if (*p == quote)
        {
            ++p;
            continue;
        }
        if (! p.isEmpty() && *p != separator)
            return false;

        auto end = p;
        --end;
        entry = juce::String (start, end).replace ("\"\"", "\"");
        field = p;
        return true;
    }
}

// Fields separated by ","; a field that starts with a quote and is closed
// by one holds an entry that may itself hold "," (see quoteIfNeeded).
juce::StringArray splitFields (const juce::String& text)
{
    juce::StringArray fields;
    for (auto p = text.getCharPointer();;)
    {
        juce::String entry;
        if (! readQuotedField (p, entry))
        {
            const auto start = p;
            while (! p.isEmpty() && *p != separator)
                ++p;
            entry = juce::String (start, p);
        }
        fields.add (entry);
        if (p.isEmpty())
            return fields;
        ++p;
    }
}

// The addresses without those equal ignoring case to an earlier one, in one
// pass: JUCE's removeDuplicates compares each entry with every one before
// it, and a stored list of 30,000 favourites took a minute to read.
juce::StringArray withoutDuplicates (const juce::StringArray& addresses)
{
    std::unordered_set<juce::String> seen;
    seen.reserve (static_cast<std::size_t> (addresses.size()));
    juce::StringArray kept;
    kept.ensureStorageAllocated (addresses.size());
    for (const auto& address : addresses)
        if (seen.insert (address.toUpperCase()).second)
            kept.add (address);
    return kept;
}

// Only an entry that holds "," or starts with a quote is quoted, so a list
// of plain addresses is stored as before, and an older version still reads
// every entry without a comma as it was.
juce::String quoteIfNeeded (const juce::String& entry)
{
    if (! entry.containsChar (separator) && ! entry.startsWithChar (quote))
        return entry;
    return "\"" + entry.replace ("\"", "\"\"") + "\"";
}
} // namespace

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

    auto addresses = withoutDuplicates (splitFields (text));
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
    moved.ensureStorageAllocated (entries.size());
    for (const auto& entry : entries)
    {
        const auto address = filesystem::addressAfterMove (entry, from, to);
        if (address.isNotEmpty())
            moved.add (address);
    }
    entries = withoutDuplicates (moved);
}

juce::String URLs::joinWithCommas() const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray fields;
    fields.ensureStorageAllocated (entries.size());
    for (const auto& entry : entries)
        fields.add (quoteIfNeeded (entry));
    return fields.joinIntoString (",");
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
