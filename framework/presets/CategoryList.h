#pragma once

#include <juce_core/juce_core.h>

// Preset categories: the comma-separated "Tags" of a preset and the user's
// "PresetCategories" preference. Lists are kept sorted ignoring case.

// Splits at every "," (no quoting), drops exact duplicates and entries that
// are empty or only white space, and sorts ignoring case. Entries are not
// trimmed.
juce::StringArray parseCategoryList (const juce::String& text);
juce::String joinCategoryList (const juce::StringArray& list);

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
