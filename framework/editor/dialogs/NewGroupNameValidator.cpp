/*
 * Tests a category name for being empty, for its letters and for being taken, and confirms it when
 * no test refuses it. The first failure picks the alert.
 */
#include "framework/editor/dialogs/NewGroupNameValidator.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/LibraryNameCheck.h"
#include "framework/presets/CategoryList.h"
#include "framework/presets/FolderEntry.h"

// The member is a copy, so categories added to the caller's list while the dialog is open are not
// noticed.
NewGroupNameValidator::NewGroupNameValidator (const juce::StringArray& list)
    : categories (list)
{
}

bool NewGroupNameValidator::hasCategoryLetters (const juce::String& name)
{
    // "Bass,Lead" fails here on its comma, whatever hasEntryLetters says of the rest.
    return filesystem::hasEntryLetters (name) && ! name.containsChar (',');
}

void NewGroupNameValidator::validate (juce::Component* dialog, const juce::String& name,
                                      ValidatorConfirmation* confirmation)
{
    check (dialog, name, confirmation, emptyNameMessage);
}

void NewGroupNameValidator::check (juce::Component* dialog, const juce::String& name,
                                   ValidatorConfirmation* confirmation, const char* emptyText) const
{
    constexpr auto warning = juce::MessageBoxIconType::WarningIcon;

    if (name.isEmpty())
        showMessageAlert (warning, emptyText, nullptr, dialog);
    else if (! hasCategoryLetters (name))
        showMessageAlert (warning, libraryname::unsafeNameMessage, nullptr, dialog);
    else if (containsCategory (categories, name))
        showMessageAlert (warning, existingNameMessage, nullptr, dialog);
    else
        confirmation->confirm();
}
