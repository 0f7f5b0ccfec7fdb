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
        confirmation->confirm();
    else if (name.isEmpty())
        showMessageAlert (warning, emptyNameMessage, nullptr, dialog);
    else if (libraryname::childOf (juce::File (parentFolderPath), name) == juce::File())
        showMessageAlert (warning, libraryname::unsafeNameMessage, nullptr, dialog);
    else if (juce::File (parentFolderPath + "/" + name).exists())
        showMessageAlert (warning, NewFolderNameValidator::existingNameMessage, nullptr, dialog);
    else
        confirmation->confirm();
}
