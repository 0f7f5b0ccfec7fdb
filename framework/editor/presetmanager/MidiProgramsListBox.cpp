/*
 * Keeps and paints one link per MIDI program and lets the user fill or clear links by drag, menu
 * or delete key. The list is its own model, so row numbers index slots directly. During a drag,
 * trackDrag keeps dropRow on the row under the pointer; a drop selects that row and then asks the
 * owner to make the links. Removal by menu and by key meets in removeSelected.
 */
#include "framework/editor/presetmanager/MidiProgramsListBox.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/ui/keyboard/KeyPredicates.h"
#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

// The base gets no model at first, because the ListBoxModel part of this object is constructed
// after it; setModel follows in the body.
MidiProgramsListBox::MidiProgramsListBox (Owner& ownerToUse, keyboard::Shortcuts& shortcutsToUse)
    : wex::ListBox ("MIDI Program Change List", nullptr),
      owner (ownerToUse),
      shortcuts (shortcutsToUse),
      nameFont (FontHolder::getInstance()->getDefaultFont()),
      numberFont (FontHolder::getInstance()->getRegularFont().withHeight (scaledFontHeight (-2)))
{
    setModel (this);
    setMultipleSelectionEnabled (true);
    setColour (juce::ListBox::backgroundColourId, theme::getColour (1));
}

void MidiProgramsListBox::setLink (int row, const juce::String& name, const juce::String& url)
{
    // Replaces an earlier link. Link holds the address before the name, the reverse of the
    // parameters. A negative row turns into a huge index, so at() throws for it too.
    slots.at ((size_t) row) = { true, url, name };
    repaintRow (row);
}

bool MidiProgramsListBox::hasLink (int row) const
{
    return slots.at ((size_t) row).linked;
}

juce::String MidiProgramsListBox::getLinkName (int row) const
{
    return slots.at ((size_t) row).name;
}

juce::String MidiProgramsListBox::getLinkUrl (int row) const
{
    return slots.at ((size_t) row).url;
}

void MidiProgramsListBox::clearLink (int row)
{
    // Back to an unlinked slot with empty texts. Nothing is repainted here; removeSelected does
    // that itself for the rows it clears.
    slots.at ((size_t) row) = {};
}

void MidiProgramsListBox::clearAll()
{
    slots.fill ({});
    repaint();
}

void MidiProgramsListBox::removeSelected()
{
    const auto selected = getSelectedRows();
    for (int i = 0; i < selected.size(); ++i)
    {
        clearLink (selected[i]);
        repaintRow (selected[i]);
    }
}

int MidiProgramsListBox::getNumRows()
{
    return numPrograms;
}

void MidiProgramsListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // This check also covers slots[] below, which tests no range itself.
    if (row < 0 || row >= numPrograms)
        return;

    const auto area = juce::Rectangle<int> (0, 0, width, height);
    if (selected)
        theme::fillRowBackground (g, area.toFloat(), hasKeyboardFocus (true));

    if (row == dropRow)
    {
        const auto highlight = juce::Colour (0x4080e080);
        g.setColour (highlight);
        g.fillRect (area);
        g.setColour (highlight.darker (0.5f).withAlpha (1.0f));
        g.drawRect (area, 1);
    }

    g.setFont (numberFont);
    g.setColour (juce::Colour (0xffb0b0b0));
    g.drawText (juce::String (row + 1), 4, 0, 20, height, juce::Justification::centredLeft, true);

    const auto& slot = slots[(size_t) row];
    if (slot.linked)
    {
        g.setFont (nameFont);
        g.setColour (theme::getColour (5));
        g.drawText (slot.name, 26, 0, width - 26, height, juce::Justification::centredLeft, true);
    }
}

juce::PopupMenu MidiProgramsListBox::createRowMenu() const
{
    juce::PopupMenu menu;
    keyboard::addMenuItem (menu, 1, "Remove", shortcuts.getKeysDescription ("edit--delete"), true, false);
    return menu;
}

void MidiProgramsListBox::listBoxItemClicked (int, const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;

    // The menu is answered later, when the list may be gone; the weak reference is then null.
    // Dismissing the menu gives 0, which removes nothing.
    juce::WeakReference<MidiProgramsListBox> list (this);
    createRowMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                   [list] (int result)
                                   {
                                       if (result == 1 && list != nullptr)
                                           list->removeSelected();
                                   });
}

void MidiProgramsListBox::deleteKeyPressed (int lastRowSelected)
{
    if (lastRowSelected >= 0)
        removeSelected();
}

// Only presets dragged from the hosting manager's views are linked: a drop
// links the manager's selection, which other drags know nothing about.
bool MidiProgramsListBox::isInterestedInDragSource (const SourceDetails& details)
{
    return owner.isOwnPresetDrag (details);
}

void MidiProgramsListBox::trackDrag (juce::Point<int> position)
{
    // Outside the rows this is -1, which matches no row, so no highlight is painted.
    dropRow = getRowContainingPosition (position.x, position.y);
    if (auto* viewport = getViewport(); viewport != nullptr)
    {
        const auto inViewport = viewport->getLocalPoint (this, position);
        // Scrolls when the pointer is within 20 pixels of an edge, by up to 10 at a time. The
        // auto-repeat sends drag events every 30 ms, so scrolling goes on while the pointer rests
        // there.
        if (viewport->autoScroll (inViewport.x, inViewport.y, 20, 10))
            beginDragAutoRepeat (30);
    }
    repaint();
}

void MidiProgramsListBox::itemDragEnter (const SourceDetails& details)
{
    trackDrag (details.localPosition);
}

void MidiProgramsListBox::itemDragMove (const SourceDetails& details)
{
    trackDrag (details.localPosition);
}

void MidiProgramsListBox::itemDragExit (const SourceDetails&)
{
    dropRow = -1;
    repaint();
}

void MidiProgramsListBox::itemDropped (const SourceDetails& details)
{
    const auto row = getRowContainingPosition (details.localPosition.x, details.localPosition.y);
    // The selection is what marks the target by the time the owner is called: the call passes no
    // row and dropRow is reset first. A drop beyond the rows clears the selection, and the owner
    // is still called.
    if (row >= 0)
        selectRow (row, false, true);
    else
        deselectAllRows();

    dropRow = -1;
    repaint();
    owner.assignSelectedToPrograms();
}
