#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// A parameter value stored as a decimal attribute of a "Parameters" element,
// narrowed to float. A missing attribute, and one whose number is not finite
// (a damaged or hand-edited file), give nothing: the caller then falls back
// as for a missing value rather than feeding NaN or infinity onward.
std::optional<float> readParameterValue (const juce::XmlElement& parameters, const juce::String& name);
