/*
 * Converts category lists between comma-joined text and string arrays, and edits the arrays in
 * place. Adding and renaming sort again, while removal leaves the order as it was.
 */
#include "framework/presets/CategoryList.h"

juce::StringArray parseCategoryList (const juce::String& text)
{
    if (text.isEmpty())
        return {};

    auto categories = juce::StringArray::fromTokens (text, ",", {});
    // For "b,A,,b" the steps give "b,A," then "b,A" and finally "A,b". Names differing only in
    // case, such as "Pad" and "pad", both stay.
    categories.removeDuplicates (false);
    categories.removeEmptyStrings (true);
    categories.sort (true);
    return categories;
}

juce::String joinCategoryList (const juce::StringArray& categories)
{
    return categories.joinIntoString (",");
}

void addCategory (juce::StringArray& list, const juce::String& name)
{
    list.add (name);
    list.sort (true);
}

void removeCategory (juce::StringArray& list, const juce::String& name)
{
    // Case is ignored, so removing "pad" removes "Pad" too, whereas renaming needs the exact name.
    list.removeString (name, true);
}

bool renameCategory (juce::StringArray& list, const juce::String& oldName, const juce::String& newName)
{
    if (oldName == newName)
        return true;
    // The exact comparison lets a rename change case alone, from "pad" to "Pad".
    if (list.contains (newName, false))
        return false;

    const int index = list.indexOf (oldName, false);
    if (index < 0)
        return false;

    list.set (index, newName);
    list.sort (true);
    return true;
}

bool containsCategory (const juce::StringArray& list, const juce::String& name)
{
    return list.contains (name, true);
}

int getNumCategories (const juce::StringArray& list)
{
    return list.size();
}
juce::String getCategory (const juce::StringArray& list, int index)
{
    // An index out of range gives an empty string.
    return list[index];
}
bool hasNoCategories (const juce::StringArray& list)
{
    return list.isEmpty();
}
