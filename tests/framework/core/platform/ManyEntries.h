#pragma once

#include <cstddef>
#include <string>

// A preferences file of that many entries, the first "Author" = "Ann", in
// the form JUCE's properties file writes.
inline std::string preferencesWithEntries (std::size_t count)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                       "  <VALUE name=\"Author\" val=\"Ann\"/>\n";
    for (std::size_t i = 1; i < count; ++i)
        text += "  <VALUE name=\"Key" + std::to_string (i) + "\" val=\"value\"/>\n";
    return text + "</PROPERTIES>\n";
}
