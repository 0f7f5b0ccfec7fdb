#pragma once

#include <juce_core/juce_core.h>

// The checks of a name typed for the preset library: folders follow the
// rule preset names follow (filesystem::checkStorableName), so that every
// name a dialog accepts can be saved, moved, trashed and kept in the
// comma-separated favourites; categories, which are no files, refuse
// separators, control characters and ",".
namespace libraryname
{
// The alert texts for a refused name.
extern const char* const unsafeNameMessage;
extern const char* const tooLongMessage;

// The folder a new or renamed folder of that (trimmed, not empty) name
// would be in the parent folder; juce::File() with the refusal's text in
// `refusal` when the name breaks the rule.
juce::File folderFor (const juce::String& parentFolderPath, const juce::String& name, juce::String& refusal);
}
