#include "framework/editor/dialogs/RenameFolderNameValidator.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/LibraryNameCheck.h"
#include "framework/editor/dialogs/NewFolderNameValidator.h"

RenameFolderNameValidator::RenameFolderNameValidator (const juce::String& name, const juce::String& folderPath)
    : oldName (name),
      parentFolderPath (folderPath)
{
}

void RenameFolderNameValidator::validate (juce::Component* dialog, const juce::String& name,
                                          ValidatorConfirmation* confirmation)
{
    constexpr auto warning = juce::MessageBoxIconType::WarningIcon;

    if (name == oldName)
        return confirmation->confirm();
    if (name.isEmpty())
        return showMessageAlert (warning, emptyNameMessage, nullptr, dialog);

    juce::String refusal;
    const auto folder = libraryname::folderFor (parentFolderPath, name, refusal);
    if (folder == juce::File())
        showMessageAlert (warning, refusal, nullptr, dialog);
    else if (folder.exists() || folder.isSymbolicLink())
        showMessageAlert (warning, NewFolderNameValidator::existingNameMessage, nullptr, dialog);
    else
        confirmation->confirm();
}
