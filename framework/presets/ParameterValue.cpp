#include "framework/presets/ParameterValue.h"

#include <cmath>

std::optional<float> readParameterValue (const juce::XmlElement& parameters, const juce::String& name)
{
    if (! parameters.hasAttribute (name))
        return std::nullopt;

    const auto value = static_cast<float> (parameters.getDoubleAttribute (name));
    if (! std::isfinite (value))
        return std::nullopt;
    return value;
}
