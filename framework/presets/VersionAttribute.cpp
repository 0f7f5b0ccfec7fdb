#include "framework/presets/VersionAttribute.h"

int getVersionAttribute (const juce::XmlElement& element)
{
    return element.getIntAttribute ("Version", 0);
}

void setVersionAttribute (juce::XmlElement& element, int version)
{
    element.setAttribute ("Version", version);
}
