#pragma once

#include <juce_core/juce_core.h>

// Preset category lists as kept in the preferences and in presets: names
// joined with "," and nothing else between them.

// Splits at every "," (no quoting), removes exact duplicates and then empty
// or blank entries, and sorts ignoring case. Entries are not trimmed.
juce::StringArray parseCategoryList (const juce::String& text);

juce::String joinCategoryList (const juce::StringArray& categories);
