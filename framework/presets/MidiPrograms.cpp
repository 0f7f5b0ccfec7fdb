/*
 * Keeps a map from program number to preset name and address, and moves it to and from XML.
 * writeXml() writes version 2, while readXml() picks a reader by the version attribute, and that
 * reader replaces the links already held. setProgram() and removeProgram() change the map
 * silently; clear() and a completed read of a list broadcast.
 */
#include "framework/presets/MidiPrograms.h"

namespace presets
{
namespace
{
constexpr int numPrograms = 128;
const char* const listTag = "MIDIProgramChangeList";

juce::String childText (const juce::XmlElement& element, const char* tag)
{
    const auto* child = element.getChildByName (tag);
    return child != nullptr ? child->getAllSubText() : juce::String();
}
}

juce::String MidiPrograms::getProgramName (int program) const
{
    const auto found = links.find (program);
    return found != links.end() ? found->second.name : juce::String();
}

juce::String MidiPrograms::getProgramUrl (int program) const
{
    const auto found = links.find (program);
    return found != links.end() ? found->second.url : juce::String();
}

void MidiPrograms::setProgram (int program, const juce::String& name, const juce::String& url)
{
    // Overwrites an earlier link of the same number. The number is not checked here; both readers
    // keep it within 0 to 127 before they call.
    links[program] = { name, url };
}

void MidiPrograms::removeProgram (int program)
{
    links.erase (program);
}

void MidiPrograms::clear()
{
    links.clear();
    broadcast();
}

void MidiPrograms::writeXml (juce::XmlElement& parent) const
{
    if (links.empty())
        return;

    auto* list = parent.createNewChildElement (listTag);
    list->setAttribute ("Version", 2);
    for (const auto& [program, link] : links)
    {
        auto* element = list->createNewChildElement ("Link");
        element->setAttribute ("Index", program);
        element->createNewChildElement ("Name")->addTextElement (link.name);
        element->createNewChildElement ("Url")->addTextElement (link.url);
    }
}

bool MidiPrograms::readXml (const juce::XmlElement& parent)
{
    const auto* list = parent.getChildByName (listTag);
    if (list == nullptr)
        return true;

    // A list without the attribute counts as version 0 and is refused.
    switch (list->getIntAttribute ("Version", 0))
    {
        case 1: return readVersion1 (*list);
        case 2: return readVersion2 (*list);
        default: return false;
    }
}

bool MidiPrograms::readVersion1 (const juce::XmlElement& list)
{
    const auto* entries = list.getChildByName ("Links");
    if (entries == nullptr)
        return false;

    // Cleared only now, so that a list without "Links" leaves the present links alone.
    clear();
    int program = 0;
    // Version 1 numbers its entries by position: one with no name or address still uses up its
    // number, so the third is program 2 even when the second is blank. Elements past the 128th are
    // ignored.
    for (const auto* entry = entries->getFirstChildElement(); entry != nullptr && program < numPrograms;
         entry = entry->getNextElement(), ++program)
    {
        const auto name = entry->getStringAttribute ("Name");
        const auto url = entry->getStringAttribute ("Url");
        if (name.isNotEmpty() && url.isNotEmpty())
            setProgram (program, name, url);
    }
    broadcast();
    return true;
}

bool MidiPrograms::readVersion2 (const juce::XmlElement& list)
{
    clear();
    for (const auto* link : list.getChildWithTagNameIterator ("Link"))
    {
        // A missing "Index" becomes -1 and fails the range test rather than landing on program 0.
        const auto program = link->getIntAttribute ("Index", -1);
        if (program < 0 || program >= numPrograms)
            return false;
        setProgram (program, childText (*link, "Name"), childText (*link, "Url"));
    }
    broadcast();
    return true;
}
} // namespace presets
