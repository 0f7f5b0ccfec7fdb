#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The factory bank: the XML text of the resource "plugin/default.xml",
// parsed on first use.
//
// Threads: getBank() may be called from any thread (the preset search calls
// it beside the message thread); the parse happens under the lock and the
// bank never changes afterwards.
class FactoryPresets
{
public:
    explicit FactoryPresets (const juce::String& xmlText);

    // The bank's root element, owned here and read-only for callers; null
    // while the text does not parse (each later call tries again).
    const juce::XmlElement* getBank();

private:
    const juce::String text;
    std::unique_ptr<juce::XmlElement> bank;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE (FactoryPresets)
};
