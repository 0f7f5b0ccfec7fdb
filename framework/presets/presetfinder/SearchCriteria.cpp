/*
 * Cuts typed search text into terms and decides, one preset at a time, what a scan keeps. Matching
 * reads the stored terms as they are, so the text has to be split beforehand.
 */
#include "framework/presets/presetfinder/SearchCriteria.h"

namespace presetfinder
{
juce::StringArray SearchCriteria::splitTerms (const juce::String& text)
{
    juce::StringArray tokens;
    // Tokenising leaves the quotes on, hence the unquoting below: warm,"soft pad" becomes the
    // terms warm and soft pad.
    tokens.addTokens (text.replace (",", " "), " \n\r\t", "\"");

    juce::StringArray result;
    for (const auto& token : tokens)
    {
        const auto term = token.unquoted().trim();
        if (term.isNotEmpty())
            result.add (term);
    }
    return result;
}

bool SearchCriteria::matches (const juce::String& url, const juce::String& name, const juce::String& tags,
                              const juce::String& author) const
{
    if (matchMode == matchAll)
        return true;
    if (matchMode == matchUrls)
        return urls.contains (url);

    const auto searched = url.upToLastOccurrenceOf (".", false, true);
    // Every term has to be found, though each may sit in a different field; with no terms, every
    // preset is kept.
    for (const auto& term : terms)
    {
        if (! searched.containsIgnoreCase (term) && ! name.containsIgnoreCase (term) && ! tags.containsIgnoreCase (term)
            && ! author.containsIgnoreCase (term))
            return false;
    }
    return true;
}
} // namespace presetfinder
