#pragma once

#include <juce_core/juce_core.h>

// Preset category lists as kept in the preferences and in presets: names
// joined with "," and nothing else between them. Lists are kept sorted
// ignoring case.

// Splits at every "," (no quoting), removes exact duplicates and then empty
// or blank entries, and sorts ignoring case. Entries are not trimmed.
juce::StringArray parseCategoryList (const juce::String& text);

juce::String joinCategoryList (const juce::StringArray& categories);

// Appends and sorts; callers test containsCategory first.
void addCategory (juce::StringArray& list, const juce::String& name);
void removeCategory (juce::StringArray& list, const juce::String& name);

// True when the names are equal; false when newName is present already or
// oldName is absent (exact comparisons); otherwise renames and sorts.
bool renameCategory (juce::StringArray& list, const juce::String& oldName, const juce::String& newName);

bool containsCategory (const juce::StringArray& list, const juce::String& name);
int getNumCategories (const juce::StringArray& list);
juce::String getCategory (const juce::StringArray& list, int index);
bool hasNoCategories (const juce::StringArray& list);
