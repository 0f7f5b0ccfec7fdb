#pragma once

#include "framework/editor/dialogs/GenericNameDialog.h"

// Accepts the new name of a library folder: its old name as it stands, or a
// name that is not empty, safe (see libraryname) and not taken in the
// parent folder. Refusals are warning alerts over the dialog.
class RenameFolderNameValidator : public GenericNameDialog::Validator
{
public:
    static constexpr const char* emptyNameMessage = "Please specify a new name for this folder.";

    RenameFolderNameValidator (const juce::String& oldName, const juce::String& parentFolderPath);

    void validate (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation) override;

private:
    const juce::String oldName;
    const juce::String parentFolderPath;
};
