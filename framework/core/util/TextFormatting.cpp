#include "framework/core/util/TextFormatting.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

namespace
{
float roundToDecimals (float value, int decimals)
{
    const auto scale = std::pow (10.0f, (float) decimals);
    const float scaled = value * scale;

    // Each sum is rounded to single precision before the floor or ceiling,
    // so that 2.5 rounds to 3 on every target.
    const float shiftedUp = scaled + 0.5f;
    const float shiftedDown = scaled - 0.5f;
    const float rounded = scaled >= 0.0f ? std::floor (shiftedUp) : std::ceil (shiftedDown);

    const float result = rounded / scale;
    return result == -result ? 0.0f : result;
}

// Always with a full stop: the C library's printf follows the process's
// locale, which the host may have set to the user's (a decimal comma), and
// the texts would then mix with others that do not. Texts that do not fit
// the usual small buffer (huge values, many decimals) are printed again at
// their full length rather than cut short.
juce::String printFixed (double value, int decimals)
{
    char text[32];
    const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc())
        return juce::String (text, static_cast<size_t> (result.ptr - text));

    std::vector<char> longText (static_cast<size_t> (std::numeric_limits<double>::max_exponent10 + 8 + decimals));
    const auto full =
        std::to_chars (longText.data(), longText.data() + longText.size(), value, std::chars_format::fixed, decimals);
    return juce::String (longText.data(), static_cast<size_t> (full.ptr - longText.data()));
}

bool hasDecimalPoint (const juce::String& text)
{
    return text.containsChar ('.');
}
} // namespace

juce::String formatNumber (float value, int decimals)
{
    return printFixed ((double) roundToDecimals (value, decimals), decimals);
}

juce::String formatCompact (float value)
{
    auto text = formatNumber (value, 5);

    if (! hasDecimalPoint (text))
        return text;

    text = text.trimCharactersAtEnd ("0");

    if (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);

    return text;
}

juce::String formatTrimmed (double value, int decimals)
{
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream << std::fixed << std::setprecision (decimals) << value;
    juce::String text (stream.str());

    if (hasDecimalPoint (text))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    return text;
}

juce::String formatRelativeDate (juce::Time when, bool plainLocale, bool withSeconds)
{
    if (plainLocale)
        return when.formatted ("%x");

    const auto now = juce::Time::getCurrentTime();
    juce::String format;

    if (when.getYear() == now.getYear() && when.getDayOfYear() == now.getDayOfYear())
        format = "Today, %H:%M";
    else if (when.getYear() == now.getYear() && now.getDayOfYear() == when.getDayOfYear() + 1)
        format = "Yesterday, %H:%M";
    else
        format = "%d %b %Y, %H:%M";

    if (withSeconds)
        format << ":%S";

    return when.formatted (format);
}
