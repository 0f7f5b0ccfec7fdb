/*
 * Confirms the unchanged name at once and leaves others to the inherited check.
 */
#include "framework/editor/dialogs/RenameFolderNameValidator.h"

RenameFolderNameValidator::RenameFolderNameValidator (const juce::String& name, const juce::String& folderPath)
    : NewFolderNameValidator (folderPath),
      oldName (name)
{
}

void RenameFolderNameValidator::validate (juce::Component* dialog, const juce::String& name,
                                          ValidatorConfirmation* confirmation)
{
    // The folder still exists under its old name, so the check would refuse it as taken.
    if (name == oldName)
        confirmation->confirm();
    else
        check (dialog, name, confirmation, emptyNameMessage);
}
