#include "framework/presets/CategoryList.h"

namespace
{
void sortIgnoringCase (juce::StringArray& list)
{
    list.sort (true);
}
}

juce::StringArray parseCategoryList (const juce::String& text)
{
    juce::StringArray list;
    if (text.isEmpty())
        return list;

    list.addTokens (text, ",", {});
    list.removeDuplicates (false);
    for (int i = list.size(); --i >= 0;)
        if (list[i].trim().isEmpty())
            list.remove (i);
    sortIgnoringCase (list);
    return list;
}

juce::String joinCategoryList (const juce::StringArray& list)
{
    return list.joinIntoString (",");
}

void addCategory (juce::StringArray& list, const juce::String& name)
{
    list.add (name);
    sortIgnoringCase (list);
}

void removeCategory (juce::StringArray& list, const juce::String& name)
{
    list.removeString (name, true);
}

bool renameCategory (juce::StringArray& list, const juce::String& oldName, const juce::String& newName)
{
    if (oldName == newName)
        return true;
    if (list.contains (newName, false))
        return false;

    const int index = list.indexOf (oldName, false);
    if (index < 0)
        return false;

    list.set (index, newName);
    sortIgnoringCase (list);
    return true;
}

bool containsCategory (const juce::StringArray& list, const juce::String& name)
{
    return list.contains (name, true);
}

int getNumCategories (const juce::StringArray& list) { return list.size(); }
juce::String getCategory (const juce::StringArray& list, int index) { return list[index]; }
bool hasNoCategories (const juce::StringArray& list) { return list.isEmpty(); }
