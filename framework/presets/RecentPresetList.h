#pragma once

#include <juce_core/juce_core.h>

// The library addresses of the last presets the user loaded and asked to
// remember, newest first, kept in the preferences under "RecentPresets" so
// that every instance and both deliverables share them.
//
// Threads: message thread only. Instances share the stored value; the last
// save wins, which is why remembering a preset reloads the list first.
class RecentPresetList
{
public:
    // The capacity must be at least 1.
    explicit RecentPresetList (int capacity);

    int size() const;

    // The index must be in range.
    juce::String get (int index) const;

    // Moves or inserts the address at the front; the oldest entry falls off
    // the end when the list is full. Comparison is exact.
    void add (const juce::String& url);

    // Replaces the list with the stored one: the "PRESETS" form, or the
    // older text of quoted addresses separated by ",". Null empties it.
    void load (const juce::PropertySet* preferences);

    // Stores the list in the "PRESETS" form; null stores nothing.
    void save (juce::PropertySet* preferences) const;

    void clear();

    // Every entry follows a user file or folder that moved, or leaves the
    // list when it was deleted (an empty `to`), as filesystem::
    // addressAfterMove says; entries that then equal an earlier one go.
    void followMove (const juce::String& from, const juce::String& to);

private:
    static juce::StringArray readStored (const juce::PropertySet& preferences);

    const int capacity;
    juce::StringArray urls;
};
