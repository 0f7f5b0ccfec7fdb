/*
 * Turns a typed name into a partset file and decides whether the dialog may accept it. Acceptance
 * is a call to confirm, made at once for a free name and from PartsetReplaceAnswer for a taken
 * one; a refusal only shows an alert and never makes that call.
 */
#include "framework/editor/partsets/PartsetNameValidator.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/LibraryNameCheck.h"
#include "framework/presets/FolderEntry.h"
#include "framework/presets/LibraryAddress.h"

namespace
{
// Confirms the name once the user agreed to replace the partset, while
// the dialog that asked still exists.
class PartsetReplaceAnswer : public PopupAlertDialogCallback
{
public:
    PartsetReplaceAnswer (juce::Component* dialog, ValidatorConfirmation* toConfirm)
        : asking (dialog),
          confirmation (toConfirm)
    {
    }

    void alertClosed (int result) override
    {
        // The dialog is tested first because confirmation is a bare pointer, which does not turn
        // null by itself.
        if (result == 1 && asking != nullptr)
            confirmation->confirm();
    }

private:
    juce::Component::SafePointer<juce::Component> asking;
    ValidatorConfirmation* confirmation;
};
}

PartsetNameValidator::PartsetNameValidator (const juce::String& partsetFolderPath)
    : folderPath (partsetFolderPath)
{
}

juce::File PartsetNameValidator::fileFor (const juce::String& folder, const juce::String& name)
{
    // The default file is the only sign of a refusal, whatever the reason, so callers compare with
    // juce::File().
    if (folder.isEmpty() || ! filesystem::isValidName (name) || ! filesystem::hasEntryLetters (name))
        return {};
    return filesystem::folderEntry (juce::File (folder), name + ".xml");
}

void PartsetNameValidator::validate (juce::Component* dialog, const juce::String& name,
                                     ValidatorConfirmation* confirmation)
{
    constexpr auto warning = juce::MessageBoxIconType::WarningIcon;
    constexpr auto question = juce::MessageBoxIconType::QuestionIcon;

    if (name.isEmpty())
    {
        showMessageAlert (warning, emptyNameMessage, nullptr, dialog);
        return;
    }
    const auto file = fileFor (folderPath, name);
    // fileFor does not tell why it refused, so the length is measured here, in UTF-8 bytes and
    // with the extension: Pad counts as 7.
    if (file == juce::File() && (name + ".xml").getNumBytesAsUTF8() > filesystem::maxFileNameBytes)
        showMessageAlert (warning, libraryname::tooLongMessage, nullptr, dialog);
    else if (file == juce::File())
        showMessageAlert (warning, invalidNameMessage, nullptr, dialog);
    else if (file.exists())
        showYesNoAlert (question, replaceQuestion, new PartsetReplaceAnswer (dialog, confirmation), dialog);
    else
        confirmation->confirm();
}
