/*
 * Fills the standard column menu, opens it without blocking and passes the choice back to the
 * header.
 */
#include "framework/ui/lists/TableHeader.h"

namespace wex
{
// JUCE's own menu, its items and their actions, opened at the pointer over
// this header.
void TableHeader::showColumnChooserMenu (int columnIdClicked)
{
    juce::PopupMenu menu;
    addMenuItems (menu, columnIdClicked);
    if (menu.getNumItems() == 0)
        return;
    menu.setLookAndFeel (&getLookAndFeel());
    // The target component also sets the menu's target area, so the mouse position has to come
    // after it to win.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                        juce::ModalCallbackFunction::forComponent (
                            +[] (int result, TableHeader* header, int column)
                            {
                                // The header is null if it was deleted while the menu was open; a
                                // result of 0 means nothing was chosen.
                                if (header != nullptr && result != 0)
                                    header->reactToMenuItem (result, column);
                            },
                            this, columnIdClicked));
}
}
