#pragma once

#include "framework/editor/dialogs/NewFolderNameValidator.h"

// Accepts the new name of a library folder: its old name as it stands, even
// one the new-folder check would refuse now (a leading "." or a ","), or a
// name that check accepts in the parent folder. Refusals are warning alerts
// over the dialog.
class RenameFolderNameValidator : public NewFolderNameValidator
{
public:
    static constexpr const char* emptyNameMessage = "Please specify a new name for this folder.";

    RenameFolderNameValidator (const juce::String& oldName, const juce::String& parentFolderPath);

    void validate (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation) override;

private:
    const juce::String oldName;
};
