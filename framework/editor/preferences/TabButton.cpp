/*
 * Draws a tab as its right-aligned name, with a bar at the left edge while it is focused or
 * selected.
 */
#include "framework/editor/preferences/TabButton.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

TabButton::TabButton (int pageIndex, const juce::String& tabTitle)
    : ukit::RadioButton (radioGroup, pageIndex),
      font (FontHolder::getInstance()->getBoldFont().withHeight (scaledFontHeight (1)))
{
    setName (tabTitle);
    setTitle (tabTitle);
}

void TabButton::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().withTrimmedTop (4).withTrimmedBottom (4);

    // Selection outranks the button state: 5 when selected, 8 in a state other than normal, else
    // 7.
    int textColour = 7;
    if (isSelected())
        textColour = 5;
    else if (getState() != normal)
        textColour = 8;
    g.setColour (theme::getColour (textColour));
    g.setFont (font);
    g.drawText (getName(), area, juce::Justification::centredRight, true);

    const auto focused = isShowingFocusRing();
    if (focused || isSelected())
    {
        // Focus outranks selection here, so a selected tab with the focus ring gets colour 3.
        g.setColour (theme::getColour (focused ? 3 : 4));
        g.fillRect (area.withWidth (3));
    }
}
