#include "framework/editor/dialogs/LibraryNameCheck.h"

namespace libraryname
{
const char* const unsafeNameMessage = "This name cannot be used because it contains invalid letters.";

bool hasSafeLetters (const juce::String& name)
{
    if (name == "." || name == "..")
        return false;

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (c == '/' || c < 0x20 || (c >= 0x7f && c < 0xa0))
            return false;
    }
    return true;
}

juce::File childOf (const juce::File& folder, const juce::String& name)
{
    if (name.isEmpty() || ! hasSafeLetters (name))
        return {};

    const auto child = folder.getChildFile (name);
    return child.getParentDirectory() == folder ? child : juce::File();
}
}
