#pragma once

#include "framework/core/processor/Section.h"

#include <set>
#include <vector>

// The registry of a product's state sections. The document saves each
// section as a child of "Program" named after it, and restores or resets
// them whenever a preset is loaded or the default state applied. A section
// is inactive until its first restore or reset and active from then on, so
// every later restore or reset deactivates it first.
//
// Threads: used by the document only, on the thread that loads, saves or
// resets presets; no lock.
class StateSections
{
public:
    StateSections() = default;

    // The name is the section's element tag, so it must be a valid XML tag
    // other than "Parameters" and "MIDIProgramChangeList". The caller keeps
    // the section alive as long as the registry.
    void addSection (const juce::String& name, Section* section);

    // Appends the element of every section whose save succeeds, in
    // registration order.
    void save (juce::XmlElement& program);

    // Deactivates the active sections, last first, then restores each
    // section from its element, or resets it when the program has none. The
    // first failure, or any exception, stops there and gives false.
    bool restore (const juce::XmlElement& program);

    // Deactivates the active sections, last first, then resets them all.
    void resetAll();

    int size() const;
    Section* getSection (int index) const;
    juce::String getName (int index) const;
    Section* findSection (const juce::String& name) const;

private:
    struct Entry
    {
        juce::String name;
        Section* section;
    };

    void deactivateActive();
    bool restoreInOrder (const juce::XmlElement& program);

    std::vector<Entry> sections;
    std::set<Section*> active;

    JUCE_DECLARE_NON_COPYABLE (StateSections)
};
