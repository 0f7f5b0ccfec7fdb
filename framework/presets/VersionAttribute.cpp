#include "framework/presets/VersionAttribute.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

int getVersionAttribute (const juce::XmlElement& element)
{
    // Read with the standard library rather than JUCE's conversion, which
    // negates the most negative int (undefined behaviour) on input that comes
    // from any file. Blanks are skipped, trailing text is ignored, a value
    // out of range holds at the nearest int and no number gives 0.
    const auto text = element.getStringAttribute ("Version").trimStart().toStdString();
    long long version = 0;
    const auto result = std::from_chars (text.data(), text.data() + text.size(), version);
    if (result.ec == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    if (result.ec != std::errc())
        return 0;
    return static_cast<int> (
        std::clamp<long long> (version, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void setVersionAttribute (juce::XmlElement& element, int version)
{
    element.setAttribute ("Version", version);
}
