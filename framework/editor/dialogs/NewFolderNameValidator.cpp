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
    constexpr auto warning = juce::MessageBoxIconType::WarningIcon;

    if (name.isEmpty())
        showMessageAlert (warning, emptyNameMessage, nullptr, dialog);
    else if (libraryname::childOf (juce::File (parentFolderPath), name) == juce::File())
        showMessageAlert (warning, libraryname::unsafeNameMessage, nullptr, dialog);
    else if (juce::File (parentFolderPath + "/" + name).exists())
        showMessageAlert (warning, existingNameMessage, nullptr, dialog);
    else
        confirmation->confirm();
}
