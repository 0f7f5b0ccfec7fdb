/*
 * Trims leading blanks, steps over one plus sign and lets std::from_chars read the rest.
 */
#include "framework/core/util/LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <string>

std::optional<double> readLeadingNumber (const juce::String& text)
{
    const auto utf8 = text.trimStart().toStdString();
    const char* begin = utf8.data();
    const char* const end = begin + utf8.size();
    // from_chars accepts a leading minus but no plus, so "+3" would fail otherwise.
    if (begin != end && *begin == '+')
        ++begin;

    double value = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, value);
    if (stop == begin)
        return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return HUGE_VAL;
    return value;
}
