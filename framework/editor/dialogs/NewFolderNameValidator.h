#pragma once

#include "framework/editor/dialogs/GenericNameDialog.h"

// Accepts the name of a new folder in a library folder: not empty, safe
// (see libraryname) and not taken. Refusals are warning alerts over the
// dialog.
class NewFolderNameValidator : public GenericNameDialog::Validator
{
public:
    static constexpr const char* emptyNameMessage = "Please specify a name for this folder.";
    static constexpr const char* existingNameMessage =
        "A folder with that name already exists. Please choose another name.";

    explicit NewFolderNameValidator (const juce::String& parentFolderPath);

    void validate (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation) override;

protected:
    // Refuses an empty name with the text given, then unsafe names and
    // taken ones; confirms the rest.
    void check (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation,
                const char* emptyText) const;

private:
    const juce::String parentFolderPath;
};
