#pragma once

#include "framework/editor/dialogs/NewGroupNameValidator.h"

// Accepts the new name of a preset category: its old name exactly as it
// stands, or a name the new-category check accepts. A change of letter case
// alone is refused, as the list still holds the old name.
class RenameGroupNameValidator : public NewGroupNameValidator
{
public:
    static constexpr const char* emptyNameMessage = "Please specify a new name for this category.";

    RenameGroupNameValidator (const juce::String& oldName, const juce::StringArray& categories);

    void validate (juce::Component* dialog, const juce::String& name, ValidatorConfirmation* confirmation) override;

private:
    const juce::String oldName;
};
