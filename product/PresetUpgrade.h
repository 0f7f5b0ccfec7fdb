#pragma once

#include <juce_core/juce_core.h>

// Raises an older "Program" element to the current preset format in place,
// one version at a time, so that an old preset sounds as it did. The caller
// runs it under the "C" locale and only for versions below the current one.
// Returns whether the element is now at the current version; throws nothing.
bool upgradePresetFormat (juce::XmlElement& preset);

// Version 1 (or none) to 2: Noise n becomes (1.5 n + 0.5) / 2, the old noise
// curve expressed on the new one.
void upgradePresetV1ToV2 (juce::XmlElement& preset);

// Version 2 to 3: Flutter, new in version 3, took its depth from Noise.
void upgradePresetV2ToV3 (juce::XmlElement& preset);
