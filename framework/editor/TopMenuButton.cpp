/*
 * Measures and draws one line of text in a font fixed at construction, so the width reported to a
 * layout matches what is painted.
 */
#include "framework/editor/TopMenuButton.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

#include <cmath>

TopMenuButton::TopMenuButton (const juce::String& buttonText)
    : text (buttonText),
      font (FontHolder::getInstance()->getRegularFont().withHeight (scaledFontHeight (1)))
{
}

int TopMenuButton::getTextWidth() const
{
    return static_cast<int> (std::ceil (font.getStringWidthFloat (text)));
}

void TopMenuButton::paint (juce::Graphics& g)
{
    g.setFont (font);
    g.setColour (theme::getColour (getState() == normal ? 5 : 6));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, false);

    if (isShowingFocusRing())
    {
        const auto textWidth = font.getStringWidthFloat (text);
        // In a button 100 wide, text 60 wide gets a line from 20 to 80, with one pixel row left
        // free beneath it.
        g.setColour (theme::getColour (3));
        g.fillRect (juce::Rectangle<float> ((static_cast<float> (getWidth()) - textWidth) / 2.0f,
                                            static_cast<float> (getHeight() - 2), textWidth, 1.0f));
    }
}
