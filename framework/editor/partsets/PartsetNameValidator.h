#pragma once

#include "framework/editor/dialogs/GenericNameDialog.h"

// Accepts the name of a partset file in its group's folder: not empty,
// safe as the last part of a path, and, when a partset of that name
// exists, only once the user agreed to replace it. Refusals are warning
// alerts over the dialog, which stays open.
class PartsetNameValidator : public GenericNameDialog::Validator
{
public:
    static constexpr const char* emptyNameMessage = "Please specify a name for this partset.";
    static constexpr const char* invalidNameMessage = "This name cannot be used because it contains invalid letters.";
    static constexpr const char* replaceQuestion =
        "A partset with that name already exists. Do you want to replace it?";

    explicit PartsetNameValidator (const juce::String& partsetFolderPath);

    // The partset file of that name in the folder; a default juce::File for
    // a name that would not make a file directly in it.
    static juce::File fileFor (const juce::String& folderPath, const juce::String& name);

    void validate (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation) override;

private:
    const juce::String folderPath;
};
