#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Turns values into the texts a control shows and typed texts back into
// values. Controls hold a converter without owning it.
template <typename ValueType>
class LexicalConverter
{
public:
    virtual ~LexicalConverter() = default;

    virtual juce::String toString (ValueType value) const = 0;
    // Empty when the text is not a value.
    virtual std::optional<ValueType> fromString (const juce::String& text) const = 0;
};
