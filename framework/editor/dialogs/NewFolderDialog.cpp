/*
 * Opens a name dialog and makes the folder only once that dialog has ended accepted. The entered
 * name goes from the dialog to the validator, whose confirm ends the modal state with 1; the
 * callback then reads the name back, creates the directory and hands it on. The validator only
 * looks, so nothing is on the disk before the callback runs.
 */
#include "framework/editor/dialogs/NewFolderDialog.h"

#include "framework/editor/EditorBase.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/LibraryNameCheck.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/editor/dialogs/NewFolderNameValidator.h"

#include <utility>

namespace
{
// Makes the folder once the dialog was accepted. It runs while the dialog
// still exists; the alert parent may have gone in the meantime.
class FolderNameDialogClosedCallback : public ModalDialogCallback
{
public:
    FolderNameDialogClosedCallback (GenericNameDialog& nameDialog, const juce::String& folderPath,
                                    juce::Component* parentOfAlerts, std::function<void (const juce::File&)> created)
        : dialog (&nameDialog),
          parentFolderPath (folderPath),
          alertParent (parentOfAlerts),
          onCreated (std::move (created))
    {
    }

    void dialogClosed (bool accepted) override
    {
        if (! accepted || dialog == nullptr)
            return;

        juce::String refusal;
        // The path is worked out again from the name, as the validator's confirm passes no folder
        // on.
        const auto folder = libraryname::folderFor (parentFolderPath, dialog->getName(), refusal);
        // The empty File is tested first, so createDirectory runs only on a path that passed the
        // name check.
        if (folder == juce::File() || folder.createDirectory().failed())
        {
            showMessageAlert (juce::MessageBoxIconType::WarningIcon, folderNotCreatedMessage, nullptr,
                              alertParent.getComponent());
            return;
        }
        if (onCreated)
            onCreated (folder);
    }

private:
    juce::Component::SafePointer<GenericNameDialog> dialog;
    const juce::String parentFolderPath;
    juce::Component::SafePointer<juce::Component> alertParent;
    std::function<void (const juce::File&)> onCreated;
};
}

void showNewFolderDialog (const juce::String& parentFolderPath, juce::Component* alertParent, EditorBase* editor,
                          std::function<void (const juce::File&)> onCreated)
{
    // The dialog owns the validator and showModalDialog takes the dialog over, so nothing is
    // deleted here.
    auto* dialog = new GenericNameDialog ({}, new NewFolderNameValidator (parentFolderPath), "Name:");
    auto callback = std::make_shared<FolderNameDialogClosedCallback> (*dialog, parentFolderPath, alertParent,
                                                                      std::move (onCreated));
    // Without an alert parent the dialog still opens over the editor, but the callback's alert
    // then gets a null parent.
    juce::Component* parent = alertParent != nullptr ? alertParent : editor;
    showModalDialog ("New Folder Name", dialog, parent, editor != nullptr ? editor->getScale() : 1.0,
                     std::move (callback), true, juce::DocumentWindow::closeButton);
}
