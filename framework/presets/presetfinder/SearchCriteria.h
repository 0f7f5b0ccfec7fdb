#pragma once

#include "framework/presets/URLs.h"

#include <juce_core/juce_core.h>

namespace presetfinder
{
// What a scan keeps of the presets it finds: all of them, those whose
// address, name, tags or author hold every search term, or those whose
// address is in a list.
//
// Threads: set on the message thread before the search thread starts and
// only read while it runs.
struct SearchCriteria
{
    enum MatchMode
    {
        matchAll = 0,
        matchText = 1,
        matchUrls = 2
    };

    // Commas count as blanks, double quotes keep words together; one pair of
    // enclosing quotes is dropped and blank terms are left out.
    static juce::StringArray splitTerms (const juce::String& text);

    // Any mode other than matchAll and matchUrls matches by text. Notes are
    // not searched; the address is, without its extension, so that a folder
    // name finds the presets inside it.
    bool matches (const juce::String& url, const juce::String& name, const juce::String& tags,
                  const juce::String& author) const;

    int matchMode = matchAll;
    URLs urls;
    juce::StringArray terms;
};
} // namespace presetfinder
