/*
 * Builds the name by replacing characters, trimming both ends and then cutting to the byte limit.
 */
#include "framework/presets/SafeFileName.h"

#include "framework/presets/FolderEntry.h"

namespace filesystem
{
namespace
{
constexpr size_t maxSafeNameBytes = 251;

bool isReplacedInFileName (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || c == '/' || c == '\\' || c == ',';
}
} // namespace

juce::String makeSafeFileName (const juce::String& name)
{
    juce::String replaced;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        replaced += isReplacedInFileName (*p) ? juce::juce_wchar ('_') : *p;

    // Trimmed again because the cut can leave a space at the end. A name of only dots and spaces
    // becomes "untitled".
    const auto safe = truncateToBytes (replaced.trimCharactersAtStart (". ").trimEnd(), maxSafeNameBytes).trimEnd();
    return safe.isNotEmpty() ? safe : juce::String ("untitled");
}
} // namespace filesystem
