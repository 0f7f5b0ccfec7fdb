#pragma once

#include <juce_core/juce_core.h>

// The preset format version carried by "Program", "Partset" and "Bank"
// elements in their "Version" attribute.
namespace presetformat
{
inline constexpr int currentVersion = 3;
}

// The integer value of "Version"; 0 when the attribute is missing.
int getVersionAttribute (const juce::XmlElement& element);
void setVersionAttribute (juce::XmlElement& element, int version);
