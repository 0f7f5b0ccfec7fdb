/*
 * Draws a group's arrow and name, and turns mouse and key input into open or close requests. They
 * all meet in setOpen, which sends them either to this group or, through the display, to all
 * groups.
 */
#include "framework/ui/properties/HeaderComp.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/theme/Theme.h"

HeaderComp::HeaderComp (PropertiesDisplay::Group& group_, PropertiesDisplay& display_)
    : group (group_),
      display (display_),
      font (theme::boldFont (-3)),
      showArrow (gfx::createIcon ("framework/show.svg", juce::Colour (0xffb0b0b0))),
      hideArrow (gfx::createIcon ("framework/hide.svg", juce::Colour (0xffb0b0b0)))
{
    // Without this the header could not take the focus, and keyPressed would get no keys.
    setWantsKeyboardFocus (true);
}

void HeaderComp::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();

    if (auto* arrow = group.isOpen() ? hideArrow.get() : showArrow.get())
        arrow->drawWithin (g, juce::Rectangle<int> (7, (h - 13) / 2 + 4, 7, 7).toFloat(),
                           juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setFont (font);
    g.setColour (hasKeyboardFocus (false) ? theme::getColour (4) : juce::Colour (0xffa0a0a0));
    // In a header 200 wide the text starts at 20 and is 176 wide, ending 4 short of the edge.
    g.drawText (group.getName().toUpperCase(),
                juce::Rectangle<int> (juce::jmin (w, 16) + 4, 2, juce::jmax (0, w - 24), juce::jmax (0, h - 4)),
                juce::Justification::centredLeft, false);
}

void HeaderComp::mouseUp (const juce::MouseEvent& event)
{
    // Reaches 3 pixels beyond the drawn arrow on each side: at height 21 the arrow spans 8 to 15
    // down, this area 5 to 18.
    const juce::Rectangle<int> arrowArea (4, (getHeight() - 13) / 2 + 1, 13, 13);
    if (event.mods.isLeftButtonDown() && arrowArea.contains (event.getPosition()))
        toggle (event.mods.isAltDown());
}

void HeaderComp::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        toggle (event.mods.isAltDown());
}

bool HeaderComp::keyPressed (const juce::KeyPress& key)
{
    const auto everyGroup = key.getModifiers().isAltDown();

    if (key.getKeyCode() == juce::KeyPress::returnKey)
        toggle (everyGroup);
    else if (key.getKeyCode() == juce::KeyPress::leftKey)
        setOpen (false, everyGroup);
    else if (key.getKeyCode() == juce::KeyPress::rightKey)
        setOpen (true, everyGroup);
    else
        return false;

    return true;
}

void HeaderComp::toggle (bool everyGroup)
{
    // With everyGroup, all groups take the opposite of this group's state; they are not flipped
    // one by one.
    setOpen (! group.isOpen(), everyGroup);
}

void HeaderComp::setOpen (bool open, bool everyGroup)
{
    if (everyGroup)
        display.setAllGroupsOpen (open);
    else
        group.setOpen (open, true);
    repaint();
}
