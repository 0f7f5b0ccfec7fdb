#include "framework/presets/SafeFileName.h"

namespace filesystem
{
namespace
{
constexpr size_t maxSafeNameBytes = 251;

bool isReplacedInFileName (juce::juce_wchar c)
{
    return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ',';
}

juce::String trimToBytes (const juce::String& text, size_t maxBytes)
{
    juce::String kept;
    size_t bytes = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto size = juce::CharPointer_UTF8::getBytesRequiredFor (*p);
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        kept += *p;
    }
    return kept;
}
} // namespace

juce::String makeSafeFileName (const juce::String& name)
{
    juce::String replaced;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        replaced += isReplacedInFileName (*p) ? juce::juce_wchar ('_') : *p;

    const auto safe = trimToBytes (replaced.trimCharactersAtStart (". ").trimEnd(), maxSafeNameBytes).trimEnd();
    return safe.isNotEmpty() ? safe : juce::String ("untitled");
}
} // namespace filesystem
