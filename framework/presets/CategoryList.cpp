#include "framework/presets/CategoryList.h"

juce::StringArray parseCategoryList (const juce::String& text)
{
    if (text.isEmpty())
        return {};

    auto categories = juce::StringArray::fromTokens (text, ",", {});
    categories.removeDuplicates (false);
    categories.removeEmptyStrings (true);
    categories.sort (true);
    return categories;
}

juce::String joinCategoryList (const juce::StringArray& categories)
{
    return categories.joinIntoString (",");
}
