#include "framework/core/platform/PreferencesFormat.h"

#include "framework/presets/XmlReader.h"

#include <memory>

namespace preferences
{
namespace
{
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";
} // namespace

std::optional<Values> readValues (const char* utf8, std::size_t size, std::size_t entryLimit)
{
    const auto entries = xmlreader::parseEntries (utf8, size, fileTag, entryLimit);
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
    const auto& keys = values.getAllKeys();
    const auto& texts = values.getAllValues();
    const juce::Identifier name (nameAttribute), value (valueAttribute);

    // JUCE appends a child by walking the whole list; prepending from the
    // last entry keeps a save linear in the number of entries.
    juce::XmlElement document (fileTag);
    for (int i = keys.size(); --i >= 0;)
    {
        auto entry = std::make_unique<juce::XmlElement> (valueTag);
        entry->setAttribute (name, keys[i]);
        entry->setAttribute (value, texts[i]);
        document.prependChildElement (entry.release());
    }
    return document;
}
} // namespace preferences
