/*
 * Draws the rows and turns clicks and keys into calls of switchItem(). The list is its own model;
 * a derived class fills the names, which set the row count, and answers isItemOn() each time a row
 * is painted.
 */
#include "framework/ui/devices/ToggleListBox.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/resources/SvgResourceHolder.h"
#include "framework/ui/theme/Theme.h"

namespace wex
{
ToggleListBox::ToggleListBox (const juce::String& text)
    : ListBox ({}, nullptr),
      emptyText (text)
{
    setModel (this);
    setOutlineThickness (1);
    setColour (juce::ListBox::outlineColourId, juce::Colour (0xff202020));
    setRowHeight (rowHeight);
}

void ToggleListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // JUCE may also ask for rows past the last one, to fill the visible area.
    if (! juce::isPositiveAndBelow (row, names.size()))
        return;

    if (selected)
        theme::fillRowBackground (g, { 0.0f, 0.0f, float (width), float (height - 1) }, hasKeyboardFocus (true));

    const auto rows = getRowHeight();
    // At the row height of 25 the icon spans x from 6 to 24, and the text starts at 30.
    if (auto icon = SvgResourceHolder::getInstance()->getDrawable (isItemOn (row) ? "framework/checked.svg"
                                                                                  : "framework/unchecked.svg"))
        icon->drawWithin (g, { float (rows - 19), 3.0f, 18.0f, 18.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setColour (theme::getColour (5));
    g.setFont (FontHolder::getInstance()->getRegularFont());
    g.drawText (names[row], rows + 5, 0, width - (rows + 5) - 2, height, juce::Justification::centredLeft, true);
}

void ToggleListBox::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    selectRow (row);
    // The switching strip ends where the text begins, so it is wider than the icon itself.
    if (event.x < getRowHeight() + 5)
        switchItem (row);
}

void ToggleListBox::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    switchItem (row);
}

void ToggleListBox::returnKeyPressed (int row)
{
    switchItem (row);
}
}
