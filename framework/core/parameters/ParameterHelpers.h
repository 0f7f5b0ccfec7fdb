#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

class ParameterManager;
class ParameterReader;

// Every parameter id in index order, as MIDI mappings store them.
std::vector<juce::String> collectParameterIds (const ParameterManager& parameters);

// Whether a two-state control reads as on.
bool isNonZeroStep (float normalized, int maxStep) noexcept;

float stepToNormalised (int step, int divisor) noexcept;

int getCurrentStep (ParameterReader& reader, int index);

// Preset upgrades of stepped parameters whose number of choices changed:
// each reads the stored value as a step of oldSteps and writes that step
// (or its mapped step) as a value of newSteps. They return whether the
// attribute was there.
bool requantiseStepAttribute (juce::XmlElement& element, const juce::Identifier& attribute, int oldSteps, int newSteps);
bool requantiseStepAttributeRenamed (juce::XmlElement& element, const juce::Identifier& attribute,
                                     const juce::Identifier& newAttribute, int oldSteps, int newSteps);
bool remapStepAttribute (juce::XmlElement& element, const juce::Identifier& attribute, int oldSteps, int newSteps,
                         const std::function<int (int)>& mapStep);
