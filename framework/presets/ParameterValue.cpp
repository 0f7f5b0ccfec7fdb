#include "framework/presets/ParameterValue.h"

#include "framework/core/util/LeadingNumber.h"

#include <cmath>

std::optional<float> readParameterValue (const juce::XmlElement& parameters, const juce::String& name)
{
    if (! parameters.hasAttribute (name))
        return std::nullopt;

    // A text without a number reads as 0, as JUCE's own conversion gives.
    const auto value = static_cast<float> (readLeadingNumber (parameters.getStringAttribute (name)).value_or (0.0));
    if (! std::isfinite (value))
        return std::nullopt;
    return value;
}
