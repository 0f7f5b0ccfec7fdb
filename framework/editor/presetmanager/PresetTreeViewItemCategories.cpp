/*
 * Creates, renames and deletes the preset categories, which live as a list in the preferences. The
 * menu actions open a name dialog or a question, and the change is made later, when that is
 * answered. Each change reads the list, alters it and writes it back before the tree is rebuilt,
 * because the nodes are made from the stored list.
 */
#include "framework/core/platform/Preferences.h"
#include "framework/editor/dialogs/ModalDialogCallback.h"
#include "framework/editor/dialogs/RenameGroupNameValidator.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"
#include "framework/presets/CategoryList.h"

namespace
{
// The callbacks read the list again when the dialog closes, so that changes
// made meanwhile (another instance of the plug-in) are kept. They act only
// while the tree exists: the preferences belong to what made the tree.

class NewPresetCategoryDialogClosedCallback : public ModalDialogCallback
{
public:
    NewPresetCategoryDialogClosedCallback (PresetTreeViewItem& item, GenericNameDialog& nameDialog,
                                           juce::PropertySet* preferencesToChange, juce::Component& treeView)
        : node (&item),
          dialog (&nameDialog),
          preferences (preferencesToChange),
          tree (&treeView)
    {
    }

    // The dialog is needed for its text and the tree as proof that the preferences still exist, so
    // without either nothing is changed.
    void dialogClosed (bool accepted) override
    {
        if (! accepted || dialog == nullptr || tree == nullptr)
            return;

        const auto name = dialog->getName();
        auto categories = preferences::getPresetCategories (preferences);
        // Tested again although the dialog has a validator: that one got the list as it was when
        // the dialog opened, and the same name may have been added since.
        if (! NewGroupNameValidator::hasCategoryLetters (name) || containsCategory (categories, name))
            return;
        addCategory (categories, name);
        preferences::setPresetCategories (preferences, categories);
        // If the node is gone the category is stored all the same, and shows when the categories
        // are next listed.
        if (node != nullptr)
            node->refresh();
    }

private:
    juce::WeakReference<PresetTreeViewItem> node;
    juce::Component::SafePointer<GenericNameDialog> dialog;
    juce::PropertySet* preferences;
    juce::Component::SafePointer<juce::Component> tree;
};

class RenameCategoryDialogClosedCallback : public ModalDialogCallback
{
public:
    RenameCategoryDialogClosedCallback (GenericNameDialog& nameDialog, const juce::String& nameBefore,
                                        juce::PropertySet* preferencesToChange, PresetTreeViewItem* parent,
                                        juce::Component& treeView)
        : dialog (&nameDialog),
          oldName (nameBefore),
          preferences (preferencesToChange),
          parentNode (parent),
          tree (&treeView)
    {
    }

    void dialogClosed (bool accepted) override
    {
        if (! accepted || dialog == nullptr || tree == nullptr)
            return;

        const auto newName = dialog->getName();
        auto categories = preferences::getPresetCategories (preferences);
        // A name left as it was skips the letter test, so only renameCategory decides about it.
        // When that returns false the stored list is not touched.
        if ((newName != oldName && ! NewGroupNameValidator::hasCategoryLetters (newName))
            || ! renameCategory (categories, oldName, newName))
            return;
        preferences::setPresetCategories (preferences, categories);
        // Goes through the parent, since rebuilding its children deletes the node that was
        // renamed. The new node is then found by its new name.
        if (parentNode != nullptr)
            parentNode->refreshAndSelect (newName);
    }

private:
    juce::Component::SafePointer<GenericNameDialog> dialog;
    const juce::String oldName;
    juce::PropertySet* preferences;
    // Weak, because the parent is itself deleted if the node above it closes while the dialog is
    // open.
    juce::WeakReference<PresetTreeViewItem> parentNode;
    juce::Component::SafePointer<juce::Component> tree;
};
} // namespace

void PresetTreeViewItem::newCategory()
{
    auto* tree = getOwnerView();
    // A node outside a tree has nothing to show the dialog over, and the callback needs the tree
    // to watch.
    if (tree == nullptr)
        return;
    auto* dialog = new GenericNameDialog (
        {}, new NewGroupNameValidator (preferences::getPresetCategories (manager.getPreferences())), "Name:");
    auto callback =
        std::make_shared<NewPresetCategoryDialogClosedCallback> (*this, *dialog, manager.getPreferences(), *tree);
    showNameDialog ("New Category Name", dialog, std::move (callback));
}

void PresetTreeViewItem::renameCategory()
{
    auto* tree = getOwnerView();
    if (tree == nullptr)
        return;
    auto* dialog = new GenericNameDialog (
        name, new RenameGroupNameValidator (name, preferences::getPresetCategories (manager.getPreferences())),
        "Name:");
    auto callback = std::make_shared<RenameCategoryDialogClosedCallback> (
        *dialog, name, manager.getPreferences(), dynamic_cast<PresetTreeViewItem*> (getParentItem()), *tree);
    showNameDialog ("Rename Category", dialog, std::move (callback));
}

void PresetTreeViewItem::confirmDeleteCategory()
{
    askToDelete ("Would you like to delete this category?", &PresetTreeViewItem::deleteCategory);
}

void PresetTreeViewItem::deleteCategory()
{
    // The method is public, so it checks the kind itself; on another node the name would be taken
    // for a category's.
    if (kind != kCategory)
        return;
    auto categories = preferences::getPresetCategories (manager.getPreferences());
    removeCategory (categories, name);
    preferences::setPresetCategories (manager.getPreferences(), categories);
    // Must stay last, as it deletes this node and the name used above with it.
    removeAfterDeletion();
}
