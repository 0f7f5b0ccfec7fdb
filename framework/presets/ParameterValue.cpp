#include "framework/presets/ParameterValue.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// Reads the leading decimal number of a text as JUCE's string conversion
// does (blanks and one "+" skipped, trailing text ignored, 0 when there is no
// number), but with the standard library's locale-free parser: JUCE's own
// overflows an int on a long exponent, and preset files come from anywhere.
double leadingNumber (const juce::String& text)
{
    const auto utf8 = text.trimStart().toStdString();
    const char* begin = utf8.data();
    const char* const end = begin + utf8.size();
    if (begin != end && *begin == '+')
        ++begin;

    double value = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, value);
    if (error == std::errc::result_out_of_range)
        return HUGE_VAL;
    return stop == begin ? 0.0 : value;
}
}

std::optional<float> readParameterValue (const juce::XmlElement& parameters, const juce::String& name)
{
    if (! parameters.hasAttribute (name))
        return std::nullopt;

    const auto value = static_cast<float> (leadingNumber (parameters.getStringAttribute (name)));
    if (! std::isfinite (value))
        return std::nullopt;
    return value;
}
