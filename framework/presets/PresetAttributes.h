#pragma once

#include <juce_events/juce_events.h>

// The descriptive attributes of the current preset: name, author, tags
// (comma-separated category names), notes and library address. Every
// setter that changes a value sends a change message, which the editor uses
// to show the preset's name.
//
// Threads: message thread, like juce::ChangeBroadcaster's listeners.
class PresetAttributes : public juce::ChangeBroadcaster
{
public:
    static constexpr const char* untitledName = "untitled preset";

    juce::String getName() const { return name; }
    juce::String getAuthor() const { return author; }
    juce::String getTags() const { return tags; }
    juce::String getNotes() const { return notes; }
    juce::String getUrl() const { return url; }

    void setName (const juce::String& text);
    void setAuthor (const juce::String& text);
    void setTags (const juce::String& text);
    void setNotes (const juce::String& text);
    void setUrl (const juce::String& text);

    // "untitled preset" by the given author, with no tags, notes or address;
    // one change message when anything changed.
    void reset (const juce::String& newAuthor);

private:
    static bool store (juce::String& field, const juce::String& text);
    void storeAndTell (juce::String& field, const juce::String& text);

    juce::String name { untitledName };
    juce::String author;
    juce::String tags;
    juce::String notes;
    juce::String url;
};
