/*
 * Converts a zoom factor to percent text and back; the range is not limited here, so a typed "0"
 * gives 0.0.
 */
#include "framework/editor/preferences/MagnificationPercent.h"

#include "framework/core/util/LeadingNumber.h"

#include <cmath>

juce::String MagnificationPercent::toString (double value) const
{
    return juce::String (value * 100.0) + "%";
}

std::optional<double> MagnificationPercent::fromString (const juce::String& text) const
{
    const auto percent = readLeadingNumber (text);
    if (! percent.has_value() || ! std::isfinite (*percent))
        return std::nullopt;
    return *percent / 100.0;
}
