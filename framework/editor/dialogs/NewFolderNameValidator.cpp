/*
 * Tests a folder name for being empty, unstorable and taken, in that order, and shows one alert
 * for the first test it fails. Just a name that passes all three reaches confirm.
 */
#include "framework/editor/dialogs/NewFolderNameValidator.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/LibraryNameCheck.h"

NewFolderNameValidator::NewFolderNameValidator (const juce::String& folderPath)
    : parentFolderPath (folderPath)
{
}

void NewFolderNameValidator::validate (juce::Component* dialog, const juce::String& name,
                                       ValidatorConfirmation* confirmation)
{
    check (dialog, name, confirmation, emptyNameMessage);
}

void NewFolderNameValidator::check (juce::Component* dialog, const juce::String& name,
                                    ValidatorConfirmation* confirmation, const char* emptyText) const
{
    constexpr auto warning = juce::MessageBoxIconType::WarningIcon;

    // Comes before folderFor, which answers an empty name with the text about invalid letters.
    if (name.isEmpty())
        return showMessageAlert (warning, emptyText, nullptr, dialog);

    juce::String refusal;
    const auto folder = libraryname::folderFor (parentFolderPath, name, refusal);
    // A plain file of that name counts as taken too, and so does a link whose target is gone,
    // which exists alone would miss.
    if (folder == juce::File())
        showMessageAlert (warning, refusal, nullptr, dialog);
    else if (folder.exists() || folder.isSymbolicLink())
        showMessageAlert (warning, existingNameMessage, nullptr, dialog);
    else
        confirmation->confirm();
}
