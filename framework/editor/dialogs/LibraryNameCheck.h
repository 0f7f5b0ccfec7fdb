#pragma once

#include <juce_core/juce_core.h>

// The one check of a name that becomes a file or folder in the preset
// library (new folders, renames, categories, partsets): the name must stay
// the last part of its path, so that no typed name reaches outside the
// library's folders.
namespace libraryname
{
// The alert text for a refused name.
extern const char* const unsafeNameMessage;

// False for "." and "..", and for names holding "/" or a control character.
bool hasSafeLetters (const juce::String& name);

// The file named by the name in the folder, or a default juce::File when the
// name is unsafe or resolves to anything but a direct child of the folder.
juce::File childOf (const juce::File& folder, const juce::String& name);
}
