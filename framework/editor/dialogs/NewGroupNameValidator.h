#pragma once

#include "framework/editor/dialogs/GenericNameDialog.h"

// Accepts the name of a new preset category: not empty, not in the list
// (ignoring case), and free of the letters that would break the stored list
// or the category's address: "," splits the list, "/" the address, and
// control characters, "." and ".." are refused as for every library name.
// Refusals are warning alerts over the dialog.
class NewGroupNameValidator : public GenericNameDialog::Validator
{
public:
    static constexpr const char* emptyNameMessage = "Please specify a name for this category.";
    static constexpr const char* existingNameMessage =
        "A category with that name already exists. Please choose another name.";

    // The category list as it stood when the dialog opened.
    explicit NewGroupNameValidator (const juce::StringArray& categories);

    static bool hasCategoryLetters (const juce::String& name);

    void validate (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation) override;

protected:
    // Refuses an empty name with the text given, then bad letters and taken
    // names; confirms the rest.
    void check (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation,
                const char* emptyText) const;

private:
    const juce::StringArray categories;
};
