/*
 * Turns normalised values into steps and back, for live parameters and for stored preset
 * attributes. The attribute functions all go through rewriteStep(), which differs per call only in
 * the target attribute and the step mapping. Nothing is written when the source attribute is
 * missing.
 */
#include "framework/core/parameters/ParameterHelpers.h"

#include "framework/core/parameters/ParameterManager.h"

#include <algorithm>

std::vector<juce::String> collectParameterIds (const ParameterManager& parameters)
{
    std::vector<juce::String> ids;
    ids.reserve (static_cast<std::size_t> (parameters.size()));
    for (int i = 0; i < parameters.size(); ++i)
        ids.push_back (parameters.getId (i));
    return ids;
}

// Here maxStep is the largest step, not the count: with maxStep 1, 0.49 gives step 0 and 0.5 gives
// step 1.
bool isNonZeroStep (float normalized, int maxStep) noexcept
{
    return std::min (maxStep, static_cast<int> (static_cast<float> (maxStep + 1) * normalized)) > 0;
}

float stepToNormalised (int step, int divisor) noexcept
{
    return static_cast<float> (step) / static_cast<float> (divisor);
}

int getCurrentStep (ParameterReader& reader, int index)
{
    const auto steps = reader.getNumSteps (index);
    // The cap matters at 1.0, where 4 steps would otherwise give step 4 instead of 3.
    return std::min (steps - 1, static_cast<int> (reader.getNormalized (index) * static_cast<float> (steps)));
}

namespace
{
bool rewriteStep (juce::XmlElement& element, const juce::Identifier& attribute, const juce::Identifier& target,
                  int oldSteps, int newSteps, const std::function<int (int)>& mapStep)
{
    if (! element.hasAttribute (attribute.toString()))
        return false;

    const auto x = element.getStringAttribute (attribute).getDoubleValue();
    const auto step = std::min (oldSteps - 1, static_cast<int> (x * oldSteps));
    // Needs newSteps of at least 2. With 3 old and 5 new steps, 0.5 reads as step 1 and is written
    // as 1/4 = 0.25.
    element.setAttribute (target, static_cast<double> (mapStep (step)) / (newSteps - 1));
    return true;
}

int sameStep (int step)
{
    return step;
}
}

bool requantiseStepAttribute (juce::XmlElement& element, const juce::Identifier& attribute, int oldSteps, int newSteps)
{
    return rewriteStep (element, attribute, attribute, oldSteps, newSteps, sameStep);
}

bool requantiseStepAttributeRenamed (juce::XmlElement& element, const juce::Identifier& attribute,
                                     const juce::Identifier& newAttribute, int oldSteps, int newSteps)
{
    // The old attribute stays in the element beside the new one.
    return rewriteStep (element, attribute, newAttribute, oldSteps, newSteps, sameStep);
}

bool remapStepAttribute (juce::XmlElement& element, const juce::Identifier& attribute, int oldSteps, int newSteps,
                         const std::function<int (int)>& mapStep)
{
    return rewriteStep (element, attribute, attribute, oldSteps, newSteps, mapStep);
}
