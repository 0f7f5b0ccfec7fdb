#pragma once

#include "framework/core/events/Broadcaster.h"

#include <juce_core/juce_core.h>

#include <map>

namespace presets
{
// Links MIDI program numbers 0 to 127 to library presets. Stored as a
// "MIDIProgramChangeList" child of a "Program" element.
//
// Threads: the message thread, or the program-change loader while it holds
// the message-manager lock. Listeners run on the thread that broadcasts.
class MidiPrograms : public Broadcaster
{
public:
    struct Link
    {
        juce::String name;
        juce::String url;
    };

    bool isEmpty() const noexcept { return links.empty(); }
    bool hasProgram (int program) const { return links.count (program) != 0; }
    juce::String getProgramName (int program) const;
    juce::String getProgramUrl (int program) const;

    // Neither of these two broadcasts: the list editor broadcasts once when done.
    void setProgram (int program, const juce::String& name, const juce::String& url);
    void removeProgram (int program);

    void clear();

    // Adds nothing for an empty list.
    void writeXml (juce::XmlElement& parent) const;

    // True also when the parent holds no list (the links stay); false for an
    // unknown version, a version 1 list without "Links" or a version 2 link
    // numbered outside 0 to 127.
    bool readXml (const juce::XmlElement& parent);

private:
    bool readVersion1 (const juce::XmlElement& list);
    bool readVersion2 (const juce::XmlElement& list);

    std::map<int, Link> links;
};
} // namespace presets
