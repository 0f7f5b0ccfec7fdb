/*
 * Builds the tree of key bindings and handles the keys and the dialog that change them. The root
 * makes a group per category and each group makes its command rows, both through
 * updateShortcutRows, so a new filter must reach the root first and then the groups left under it.
 * Edits go into the shared table and are followed by a broadcast, by which the rows learn of them.
 * At most one key dialog is open, held by a weak reference because it can close on its own.
 */
#include "framework/editor/keys/ShortcutEditor.h"

#include "framework/editor/keys/NewShortcutDialog.h"
#include "framework/editor/keys/ShortcutEditorRows.h"
#include "framework/ui/components/HoverBox.h"
#include "framework/ui/theme/Theme.h"

namespace comp
{
bool ShortcutEditor::filterMatches (const juce::String& filter, const juce::String& text)
{
    return filter.isEmpty() || text.containsIgnoreCase (filter);
}

ShortcutEditor::Root::Root (keyboard::Shortcuts& shortcuts, ShortcutEditor& owner)
    : table (shortcuts),
      categoryFont (theme::boldFont (1)),
      editor (owner)
{
}

// A category stays if its own name matches or if at least one of its commands matches by title or
// keys, so a matching command keeps its parent row.
bool ShortcutEditor::Root::categoryPasses (int categoryIndex) const
{
    if (filter.isEmpty() || filterMatches (filter, table.getCategoryName (categoryIndex)))
        return true;
    for (int j = 0; j < table.getNumCommands (categoryIndex); ++j)
    {
        const auto id = table.getCommandId (categoryIndex, j);
        if (filterMatches (filter, table.getTitle (id)) || filterMatches (filter, table.getKeysDescription (id)))
            return true;
    }
    return false;
}

void ShortcutEditor::Root::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
    {
        clearSubItems();
        return;
    }

    updateShortcutRows<Group> (
        *this, table.getNumCategories(), [this] (int i) { return table.getCategoryName (i); },
        [this] (int i) { return categoryPasses (i); },
        [this] (int i)
        {
            auto group = std::make_unique<Group> (i, table, categoryFont, editor);
            // The new group has not been given the filter yet; setFilter passes it on and fills
            // the group again.
            group->fill (true);
            return group;
        });
}

ShortcutEditor::ShortcutEditor (keyboard::Shortcuts& shortcuts)
    : table (shortcuts),
      root (std::make_unique<Root> (shortcuts, *this)),
      tree (std::make_unique<WexTreeView>())
{
    tree->setColour (juce::TreeView::backgroundColourId, theme::getColour (1));
    tree->setOpaque (false);
    tree->setRootItemVisible (false);
    tree->setDefaultOpenness (true);
    tree->setMultiSelectEnabled (true);
    tree->setRootItem (root.get());
    // The root must be attached to the tree by now: before that its default openness reads as
    // closed, and this call would clear the rows instead of filling them.
    root->itemOpennessChanged (root->isOpen());
    addAndMakeVisible (*tree);
}

ShortcutEditor::~ShortcutEditor()
{
    // The dialog goes first, while the table and the editor it refers to still exist. If it has
    // closed already, the weak reference gives null and the delete does nothing.
    delete dialogBox.get();
    // The tree does not own its root, so it has to let go of it before the root is destroyed.
    tree->setRootItem (nullptr);
    tree.reset();
    root.reset();
}

void ShortcutEditor::setFilter (const juce::String& text)
{
    root->setFilter (text);
    root->itemOpennessChanged (root->isOpen());
    // Runs after the root has updated its rows, so it covers the groups just added as well as
    // those kept. A closed group is emptied and fills again when opened.
    for (int k = 0; k < root->getNumSubItems(); ++k)
    {
        auto* group = static_cast<Group*> (root->getSubItem (k));
        group->setFilter (text);
        group->fill (group->isOpen());
    }
}

void ShortcutEditor::selectPreviousRow()
{
    tree->moveSelectedRow (-1);
}

void ShortcutEditor::selectNextRow()
{
    tree->moveSelectedRow (1);
}

std::vector<juce::String> ShortcutEditor::getSelectedCommandIds() const
{
    std::vector<juce::String> ids;
    for (int i = 0; i < tree->getNumSelectedItems(); ++i)
        if (auto* target = dynamic_cast<Target*> (tree->getSelectedItem (i)))
            ids.push_back (target->getCommandId());
    return ids;
}

void ShortcutEditor::selectCommand (const juce::String& commandId)
{
    // Only rows now in the tree are searched. A command hidden by the filter or in a closed
    // category is not found, and the selection then stays as it was.
    for (int r = 0; r < tree->getNumRowsInTree(); ++r)
        if (auto* target = dynamic_cast<Target*> (tree->getItemOnRow (r)))
            if (target->getCommandId() == commandId)
                target->setSelected (true, true);
}

void ShortcutEditor::showNewKeyBindingDialog (const juce::String& commandId)
{
    if (! table.isAssignable (commandId))
        return;

    auto dialog = std::make_unique<NewShortcutDialog> (table, commandId);
    // Taken before the dialog is moved into the box, as the pointer is empty afterwards.
    auto& keyField = dialog->getKeyField();
    // Kept inside the editor when it is too small to hold the dialog.
    const auto area =
        dialog->getBounds().withCentre (getLocalBounds().getCentre()).constrainedWithin (getLocalBounds());
    delete dialogBox.get();
    dialogBox = HoverBox::show (std::move (dialog), *this, HoverBox::boundsForContent (area), true);
    // Focus starts the capture at once through focusGained. A component can take the focus only
    // while it is on screen.
    if (isShowing())
        keyField.grabKeyboardFocus();
}

void ShortcutEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff202020));
}

void ShortcutEditor::resized()
{
    tree->setBounds (getLocalBounds().reduced (1));
}

bool ShortcutEditor::keyPressed (const juce::KeyPress& key)
{
    if (table.matches ("edit--delete", key))
    {
        // One broadcast after the loop covers all the selected commands, rather than one for each.
        for (const auto& id : getSelectedCommandIds())
            table.clearKeys (id);
        table.broadcast();
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        auto* first = tree->getSelectedItem (0);
        // With nothing selected Return is passed on; on a category row it is used up without
        // opening a dialog.
        if (first == nullptr)
            return false;
        if (auto* target = dynamic_cast<Target*> (first))
            showNewKeyBindingDialog (target->getCommandId());
        return true;
    }

    if (table.matches ("edit--select-all", key))
    {
        // Adds each row to the selection without clearing the others. Rows in closed categories
        // are not reached.
        for (int r = 0; r < tree->getNumRowsInTree(); ++r)
            tree->getItemOnRow (r)->setSelected (true, false, juce::dontSendNotification);
        return true;
    }

    return false;
}
}
