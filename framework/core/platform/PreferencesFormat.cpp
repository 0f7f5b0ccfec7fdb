#include "framework/core/platform/PreferencesFormat.h"

#include "framework/presets/XmlReader.h"

namespace preferences
{
namespace
{
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";
} // namespace

std::optional<Values> readValues (const char* utf8, std::size_t size)
{
    const auto entries = xmlreader::parseEntries (utf8, size, fileTag);
    if (! entries)
        return std::nullopt;

    Values values;
    for (const auto& entry : *entries)
    {
        const auto name = entry.attribute (nameAttribute);
        if (entry.tag != valueTag || name.isEmpty())
            continue;

        // JUCE keeps the first child node, element or text, as the value.
        if (entry.content.isEmpty())
            values[name] = entry.attribute (valueAttribute);
        else if (! entry.contentIsElement || xmlreader::parse (entry.content) != nullptr)
            values[name] = entry.content;
        else
            values.erase (name);
    }
    return values;
}

juce::XmlElement createDocument (const juce::StringPairArray& values)
{
    juce::XmlElement document (fileTag);
    for (int i = 0; i < values.size(); ++i)
    {
        auto* entry = document.createNewChildElement (valueTag);
        entry->setAttribute (nameAttribute, values.getAllKeys()[i]);
        entry->setAttribute (valueAttribute, values.getAllValues()[i]);
    }
    return document;
}
} // namespace preferences
