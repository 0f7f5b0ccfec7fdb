/*
 * Turns a resource's bytes into a cached string, widening each byte to one character instead of
 * decoding UTF-8.
 */
#include "framework/core/resources/StringResourceHolder.h"

#include <vector>

JUCE_IMPLEMENT_SINGLETON (StringResourceHolder)

StringResourceHolder::~StringResourceHolder()
{
    clearSingletonInstance();
}

std::unique_ptr<juce::String> StringResourceHolder::create (const ResourceData& resource)
{
    std::vector<juce::juce_wchar> characters;
    characters.reserve (resource.size + 1);
    // The size is tested first, so no byte past the resource is read.
    for (std::uint32_t i = 0; i < resource.size && resource.data[i] != 0; ++i)
        characters.push_back (juce::juce_wchar (resource.data[i]));
    characters.push_back (0);
    return std::make_unique<juce::String> (juce::CharPointer_UTF32 (characters.data()));
}
