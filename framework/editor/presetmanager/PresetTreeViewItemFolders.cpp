/*
 * Carries out the folder actions of the tree's menu, and holds the helpers for dialogs, questions
 * and removal that the category actions share. Anything that changes the disk first checks that
 * the folder lies in the user preset library, and checks again after the user has answered, since
 * the disk may have changed meanwhile. After a change the manager is told the old and new address,
 * and only then is the tree updated. Failures end in an alert and leave the nodes as they are.
 */
#include "framework/core/platform/DesktopLauncher.h"
#include "framework/core/platform/DesktopTrash.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/LibraryNameCheck.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/editor/dialogs/NewFolderDialog.h"
#include "framework/editor/dialogs/RenameFolderNameValidator.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetTreeDeleteCallback.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/LibraryFolder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace
{
constexpr const char* folderNotRenamedMessage =
    "Folder could not be renamed. Please ensure that you have permission to rename this folder.";
constexpr const char* folderNotDeletedMessage =
    "The folder could not be deleted. Please ensure that you have permission to delete this folder.";

// Renames the folder once the dialog was accepted, while the tree exists.
// The node itself may be gone by then: its parent, if still there, shows
// the result.
class RenameFolderDialogClosedCallback : public ModalDialogCallback
{
public:
    RenameFolderDialogClosedCallback (GenericNameDialog& nameDialog, const juce::File& folderToRename,
                                      const juce::String& addressOfFolder, PresetTreeViewItem* parent,
                                      juce::Component& treeView, PresetManagerComponent& managerOfTree)
        : dialog (&nameDialog),
          folder (folderToRename),
          address (addressOfFolder),
          parentNode (parent),
          tree (&treeView),
          manager (managerOfTree)
    {
    }

    // An address ending in "/Bass" renamed to "Keys" is reported to the manager as the same parent
    // address followed by "/Keys".
    void dialogClosed (bool accepted) override
    {
        if (! accepted || dialog == nullptr || tree == nullptr)
            return;

        const auto newName = dialog->getName();
        juce::String refusal;
        // An unchanged name gives the folder itself, which ends the work below without touching
        // the disk. An empty target is turned down by rename and so leads to the alert.
        const auto target =
            newName == folder.getFileName()
                ? folder
                : libraryname::folderFor (folder.getParentDirectory().getFullPathName(), newName, refusal);
        if (target == folder)
            return;
        if (! rename (target))
        {
            showMessageAlert (juce::MessageBoxIconType::WarningIcon, folderNotRenamedMessage, nullptr,
                              tree.getComponent());
            return;
        }
        // The tree lives in the manager, so the manager is there too.
        manager.libraryItemMoved (address, filesystem::getParentUrl (address) + "/" + newName);
        // Comes after the rename on disk, because the refresh lists the folder from there under
        // its new name.
        if (parentNode != nullptr)
            parentNode->refreshAndSelect (newName);
    }

private:
    // By the file system's own rename, which fails rather than replace a
    // folder that appeared under the new name meanwhile (JUCE's move would
    // delete an empty one first). File systems without that kind of rename
    // get the check and the plain rename.
    bool rename (const juce::File& target) const
    {
        // The flag tells whether the library's top folder itself is accepted. It may be the parent
        // of the target, but it must not be the folder that is renamed.
        const filesystem::LibraryFolder library (manager.getFileSystem(), "Presets");
        if (target == juce::File() || ! library.contains (folder, false)
            || ! library.contains (target.getParentDirectory(), true))
            return false;

        // Both pointers refer to text owned by the two files, which outlive the calls below.
        const auto* from = folder.getFullPathName().toRawUTF8();
        const auto* to = target.getFullPathName().toRawUTF8();
        if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
            return true;
        // These two codes mean that the file system or the kernel does not know the no-replace
        // flag. Others, such as EEXIST for a name already taken, are real failures and must not
        // reach the plain rename.
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // exists() follows links, so a link whose target is gone would look like a free name; it
        // is asked about separately.
        return ! target.exists() && ! target.isSymbolicLink() && std::rename (from, to) == 0;
    }

    juce::Component::SafePointer<GenericNameDialog> dialog;
    const juce::File folder;
    const juce::String address;
    juce::WeakReference<PresetTreeViewItem> parentNode;
    juce::Component::SafePointer<juce::Component> tree;
    PresetManagerComponent& manager;
};
} // namespace

// Only the user root may stand for the library's top folder. A user folder node that resolves to
// the top folder, or to a place outside, gets a default juce::File, so the actions that use it
// refuse to run.
juce::File PresetTreeViewItem::getLibraryFolder() const
{
    const auto folder = getFolder();
    const auto inside =
        filesystem::LibraryFolder (manager.getFileSystem(), "Presets").contains (folder, kind == kUserRoot);
    return inside ? folder : juce::File();
}

void PresetTreeViewItem::restoreFactoryPresets()
{
    manager.restoreFactoryPresets();
    // Selecting a node that is already selected sends no notification, so the search is started
    // directly to list the restored presets.
    if (isSelected())
        itemSelectionChanged (true);
    else
        setSelected (true, true, juce::sendNotification);
}

void PresetTreeViewItem::newFolder()
{
    const auto folder = getLibraryFolder();
    if (folder == juce::File())
    {
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, folderNotCreatedMessage, nullptr, &manager);
        return;
    }
    // The dialog is answered later, when this node or the whole tree may be gone; the new folder
    // then simply shows at the next listing.
    juce::WeakReference<PresetTreeViewItem> node (this);
    juce::Component::SafePointer<juce::Component> tree (getOwnerView());
    showNewFolderDialog (folder.getFullPathName(), &manager, &editor,
                         [node, tree] (const juce::File&)
                         {
                             if (node != nullptr && tree != nullptr)
                                 node->refresh();
                         });
}

void PresetTreeViewItem::renameFolder()
{
    auto* tree = getOwnerView();
    if (tree == nullptr)
        return;
    const auto folder = getLibraryFolder();
    if (folder == juce::File())
    {
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, folderNotRenamedMessage, nullptr, tree);
        return;
    }
    const auto oldName = folder.getFileName();
    auto* dialog = new GenericNameDialog (
        oldName, new RenameFolderNameValidator (oldName, folder.getParentDirectory().getFullPathName()), "Name:");
    // The callback gets the folder, the address and the parent now, as this node may not exist
    // when the dialog closes.
    auto callback = std::make_shared<RenameFolderDialogClosedCallback> (
        *dialog, folder, url, dynamic_cast<PresetTreeViewItem*> (getParentItem()), *tree, manager);
    showNameDialog ("Rename Folder", dialog, std::move (callback));
}

void PresetTreeViewItem::confirmDeleteFolder()
{
    askToDelete ("Would you like to delete this folder and all of its contents?", &PresetTreeViewItem::deleteFolder);
}

void PresetTreeViewItem::deleteFolder()
{
    // A folder that vanished while the question was open ends the action without an alert, and the
    // node stays until its parent is refreshed.
    const auto folder = getFolder();
    if (kind != kUserFolder || ! folder.isDirectory())
        return;
    // The library check comes first, so a folder outside the library is never handed to the trash.
    if (getLibraryFolder() == juce::File() || ! desktoptrash::moveToTrash (folder))
    {
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, folderNotDeletedMessage, nullptr, getOwnerView());
        return;
    }
    // The empty new address stands for an item that is gone. This has to precede the removal,
    // which deletes the node and its address.
    manager.libraryItemMoved (url, {});
    removeAfterDeletion();
}

void PresetTreeViewItem::showDirectory()
{
    const auto folder = getLibraryFolder();
    // The default file that stands for a place outside the library is not a directory, so nothing
    // opens.
    if (folder.isDirectory())
        DesktopLauncher::openFolder (folder);
}

// The refresh replaces the children, so the one wanted is looked up by name among the new nodes.
// Selecting it starts its search.
void PresetTreeViewItem::refreshAndSelect (const juce::String& childName)
{
    refresh();
    for (int i = 0; i < getNumSubItems(); ++i)
    {
        if (auto* child = dynamic_cast<PresetTreeViewItem*> (getSubItem (i));
            child != nullptr && child->name == childName)
        {
            child->setSelected (true, true, juce::sendNotification);
            return;
        }
    }
    setSelected (true, true, juce::sendNotification);
}

void PresetTreeViewItem::showNameDialog (const juce::String& title, GenericNameDialog* dialog,
                                         std::shared_ptr<ModalDialogCallback> callback)
{
    showModalDialog (title, dialog, getOwnerView(), editor.getScale(), std::move (callback), true,
                     juce::DocumentWindow::closeButton);
}

void PresetTreeViewItem::askToDelete (const juce::String& question, void (PresetTreeViewItem::*deletion)())
{
    // A node without a tree asks nothing and deletes nothing. The deletion is passed as a member
    // function, so folders and categories share this question.
    if (auto* tree = getOwnerView())
        showYesNoAlert (juce::MessageBoxIconType::QuestionIcon, question,
                        new PresetTreeDeleteCallback (*this, deletion), tree);
}

// Expects the folder or category to be gone already, because the parent then looks at the disk or
// the preferences again. A top node without a parent is left alone.
void PresetTreeViewItem::removeAfterDeletion()
{
    auto* parent = dynamic_cast<PresetTreeViewItem*> (getParentItem());
    if (parent == nullptr)
        return;
    // Done while this node is still in the tree, so that the selection passes to the parent
    // instead of being lost with the node.
    parent->setSelected (true, true, juce::sendNotification);
    // Deletes this node: only the parent is used from here on.
    parent->removeSubItem (getIndexInParent(), true);
    // If this was the last child, the parent now has none and must lose its open button; the call
    // below makes the tree lay itself out again.
    parent->updateHasChildren();
    parent->treeHasChanged();
}
