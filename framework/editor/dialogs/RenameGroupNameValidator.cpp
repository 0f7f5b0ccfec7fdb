/*
 * Confirms the unchanged name and passes others to the inherited check, with its own text for an
 * empty one.
 */
#include "framework/editor/dialogs/RenameGroupNameValidator.h"

RenameGroupNameValidator::RenameGroupNameValidator (const juce::String& name, const juce::StringArray& categories)
    : NewGroupNameValidator (categories),
      oldName (name)
{
}

void RenameGroupNameValidator::validate (juce::Component* dialog, const juce::String& name,
                                         ValidatorConfirmation* confirmation)
{
    // Without this, OK on an untouched name would bring the existing-name alert.
    if (name == oldName)
        confirmation->confirm();
    else
        check (dialog, name, confirmation, emptyNameMessage);
}
