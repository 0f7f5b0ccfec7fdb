#pragma once

#include <juce_core/juce_core.h>

// A list of library addresses shared between threads: the favourites, the
// removed factory presets, the navigation list and the preset search's
// address lists. Look-ups compare addresses ignoring case.
//
// Threads: every operation but the assignment holds the list's own
// recursive lock for its whole run and calls nothing outside the list; a
// copy holds the source's lock while it copies. The assignment takes no lock; its caller makes sure neither list is in use
// elsewhere (the search copies its lists before its thread starts).
class URLs
{
public:
    URLs() = default;
    explicit URLs (const juce::StringArray& addresses);
    URLs (const URLs& other);
    URLs& operator= (const URLs& other);

    // Reads the preferences' form: fields separated by ","; a field that
    // starts with a double quote and closes with one just before a "," or
    // the end holds one entry, commas included, with doubled quotes read as
    // one. Every other field is read as it stands, as older versions read
    // the whole text. The first of entries equal ignoring case is kept,
    // empty and blank entries are dropped, nothing is trimmed.
    static URLs fromCommaSeparated (const juce::String& text);

    int size() const;
    juce::String get (int index) const;
    bool isEmpty() const;
    bool contains (const juce::String& address) const;
    void addIfNotAlreadyThere (const juce::String& address);
    void removeString (const juce::String& address);
    // The entries joined with ","; one that holds a "," or starts with a
    // double quote is quoted (a folder made outside the program may be
    // named "Dub, Tape"). Entries without either are written as they are,
    // so older versions read them unchanged.
    juce::String joinWithCommas() const;
    void clear();

    // Every entry follows a user file or folder that moved, or leaves the
    // list when it was deleted (an empty `to`), as filesystem::
    // addressAfterMove says; entries that then equal an earlier one go.
    void followMove (const juce::String& from, const juce::String& to);

    // The entry after the address, wrapping to the first; the first entry
    // when the address is absent; empty for an empty list.
    juce::String getNextAfter (const juce::String& address) const;

    // The entry before the address, wrapping to the last; the last entry
    // when the address is absent; empty for an empty list.
    juce::String getPreviousBefore (const juce::String& address) const;

private:
    int indexOf (const juce::String& address) const;

    juce::StringArray entries;
    juce::CriticalSection lock;
};
