#pragma once

#include <juce_core/juce_core.h>

// Brings a "Program" element of an older preset format up to the current
// one, version 3, rewriting its parameter values in place so that the
// preset sounds as it did. The caller refuses newer versions and runs this
// under the "C" locale.
inline constexpr int kCurrentPresetVersion = 3;

// Version 1 kept the noise level on a narrower scale.
void upgradePresetV1ToV2 (juce::XmlElement& program);
// Version 2 had no Flutter of its own: the Noise control drove both.
void upgradePresetV2ToV3 (juce::XmlElement& program);

// Both steps in turn; true when the element is at the current version after.
bool upgradePresetFormat (juce::XmlElement& program);
