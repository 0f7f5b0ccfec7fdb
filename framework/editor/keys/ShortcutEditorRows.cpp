/*
 * Supplies the category and command rows of the tree: their painting, filtering and widths. A
 * group creates its command rows when filled and drops them when closed. Each command row listens
 * to the table and caches its width, which depends on the command's keys, and asks the tree for a
 * new layout only when that width changes. A double click on a command leads to the key dialog.
 */
#include "framework/editor/keys/ShortcutEditorRows.h"

#include "framework/editor/keys/ShortcutEditorKeyCaps.h"
#include "framework/ui/theme/Theme.h"

namespace comp
{
void paintShortcutRow (juce::TreeViewItem& item, juce::Graphics& g, int width, int height, const juce::Font& font,
                       const juce::String& text)
{
    if (item.isSelected())
    {
        // An item outside a tree has no owner view and is painted as unfocused.
        const auto* tree = item.getOwnerView();
        theme::fillRowBackground (g, juce::Rectangle<int> (width, height).toFloat(),
                                  tree != nullptr && tree->hasKeyboardFocus (true));
    }
    g.setColour (theme::getColour (5));
    g.setFont (font);
    g.drawText (text, 3, 0, width, height, juce::Justification::centredLeft, true);
}

ShortcutEditor::Group::Group (int index, keyboard::Shortcuts& shortcuts, const juce::Font& categoryFont,
                              ShortcutEditor& owner)
    : categoryIndex (index),
      table (shortcuts),
      font (categoryFont),
      editor (owner),
      name (shortcuts.getCategoryName (index))
{
}

int ShortcutEditor::Group::getItemWidth() const
{
    // The text is drawn from x 3, so this leaves 3 pixels on either side.
    return font.getStringWidth (name) + 6;
}

void ShortcutEditor::Group::paintItem (juce::Graphics& g, int w, int h)
{
    paintShortcutRow (*this, g, w, h, font, name);
}

// A match on the category's name lets all its commands through, in line with the root, which then
// keeps the category.
bool ShortcutEditor::Group::commandPasses (const juce::String& id) const
{
    return filter.isEmpty() || filterMatches (filter, name) || filterMatches (filter, table.getTitle (id))
           || filterMatches (filter, table.getKeysDescription (id));
}

void ShortcutEditor::Group::fill (bool open)
{
    if (! open)
    {
        // Deleting the rows also takes them off the table's listeners, through their destructors.
        clearSubItems();
        return;
    }

    updateShortcutRows<Target> (
        *this, table.getNumCommands (categoryIndex), [this] (int j) { return table.getCommandId (categoryIndex, j); },
        [this] (int j) { return commandPasses (table.getCommandId (categoryIndex, j)); },
        [this] (int j) { return std::make_unique<Target> (table.getCommandId (categoryIndex, j), j, table, editor); });
}

ShortcutEditor::Target::Target (const juce::String& id, int positionInCategory, keyboard::Shortcuts& shortcuts,
                                ShortcutEditor& owner)
    : commandId (id),
      position (positionInCategory),
      table (shortcuts),
      titleFont (theme::regularFont()),
      editor (owner)
{
    table.addListener (this);
}

ShortcutEditor::Target::~Target()
{
    table.removeListener (this);
}

int ShortcutEditor::Target::getItemWidth() const
{
    // Measuring text for each key is costly enough to cache, as the tree asks for widths often;
    // updateWidth marks the value stale.
    if (! widthDirty)
        return width;

    widthDirty = false;
    const int n = table.getNumKeys (commandId);
    // The general sum would subtract a gap for a key that is not there and give 170, too little
    // for the add button.
    if (n == 0)
        return width = 174;

    // The title's column, room for the add button and the gaps between caps, to which the caps are
    // added. Two keys 40 and 30 wide give 148 + 26 + 4 + 70 = 248, and the add button ends at 246.
    width = 148 + 26 + 4 * (n - 1);
    for (int k = 0; k < n; ++k)
        width += KeyPressComponent::widthFor (table, commandId, table.getKey (commandId, k));
    return width;
}

void ShortcutEditor::Target::paintItem (juce::Graphics& g, int w, int h)
{
    paintShortcutRow (*this, g, w, h, titleFont, table.getTitle (commandId));
}

void ShortcutEditor::Target::itemDoubleClicked (const juce::MouseEvent& event)
{
    juce::TreeViewItem::itemDoubleClicked (event);
    editor.selectCommand (commandId);
    editor.showNewKeyBindingDialog (commandId);
}

std::unique_ptr<juce::Component> ShortcutEditor::Target::createItemComponent()
{
    // The controls keep a reference to this row, so they must not outlive it.
    return std::make_unique<TargetComponent> (commandId, table, editor, *this);
}

void ShortcutEditor::Target::broadcasterChanged (Broadcaster&)
{
    updateWidth();
}

void ShortcutEditor::Target::updateWidth()
{
    // The old width has to be read before the cache is marked stale, or there would be nothing to
    // compare with. Without the comparison each broadcast would make each row lay out the whole
    // tree again.
    const int previous = getItemWidth();
    widthDirty = true;
    if (getItemWidth() != previous)
        treeHasChanged();
}
}
