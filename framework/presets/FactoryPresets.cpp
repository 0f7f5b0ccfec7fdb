#include "framework/presets/FactoryPresets.h"

FactoryPresets::FactoryPresets (const juce::String& xmlText)
    : text (xmlText)
{
}

const juce::XmlElement* FactoryPresets::getBank()
{
    const juce::ScopedLock scope (lock);
    if (bank == nullptr && text.isNotEmpty())
    {
        parser = std::make_unique<juce::XmlDocument> (text);
        bank = parser->getDocumentElement();
    }
    return bank.get();
}
