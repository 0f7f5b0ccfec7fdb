#pragma once

#include <juce_core/juce_core.h>

// The entries of any list read through size() and get (index).
template <typename List>
juce::StringArray entriesOf (const List& list)
{
    juce::StringArray entries;
    for (int i = 0; i < list.size(); ++i)
        entries.add (list.get (i));
    return entries;
}
