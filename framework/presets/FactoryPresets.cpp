/*
 * Stores the XML text at construction and puts off the parse until getBank() is called with no
 * tree yet.
 */
#include "framework/presets/FactoryPresets.h"

#include "framework/presets/XmlReader.h"

FactoryPresets::FactoryPresets (const juce::String& xmlText)
    : text (xmlText)
{
}

const juce::XmlElement* FactoryPresets::getBank()
{
    const juce::ScopedLock scope (lock);
    if (bank == nullptr && text.isNotEmpty())
        bank = xmlreader::parse (text);
    return bank.get();
}
