/*
 * Turns a parent path and a typed name into the folder they stand for, or into an empty File and
 * the text of the alert to show, creating nothing.
 */
#include "framework/editor/dialogs/LibraryNameCheck.h"

#include "framework/presets/FolderEntry.h"
#include "framework/presets/LibraryAddress.h"

namespace libraryname
{
const char* const unsafeNameMessage = "This name cannot be used because it contains invalid letters.";
const char* const tooLongMessage = "This name is too long.";

juce::File folderFor (const juce::String& parentFolderPath, const juce::String& name, juce::String& refusal)
{
    switch (filesystem::checkStorableName (name, {}))
    {
        case filesystem::NameProblem::empty:
        case filesystem::NameProblem::invalidLetters: refusal = unsafeNameMessage; return {};
        case filesystem::NameProblem::tooLong: refusal = tooLongMessage; return {};
        case filesystem::NameProblem::none: break;
    }
    const auto folder =
        parentFolderPath.isNotEmpty() ? filesystem::folderEntry (juce::File (parentFolderPath), name) : juce::File();
    // An empty parent path ends here too, so an empty File leaves with a refusal text even when
    // the name itself passed.
    if (folder == juce::File())
        refusal = unsafeNameMessage;
    return folder;
}
}
