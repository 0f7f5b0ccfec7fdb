/*
 * Draws a radio button as a round mark with a caption, laid out from the current bounds at each
 * paint. Text and font changes refit the width and then repaint, while the colour setters share
 * one helper that repaints only on a real change. Selection and focus belong to the base class;
 * paint only asks for them.
 */
#include "framework/ui/ukit/TextRadioButton.h"

#include "framework/ui/theme/Theme.h"

namespace ukit
{
namespace
{
// The mark's column: the caption starts after it.
constexpr int markWidth = 22;
constexpr float markSize = 16.0f;
constexpr float dotSize = 8.0f;
}

TextRadioButton::TextRadioButton (const juce::String& caption, int groupId, int id)
    : RadioButton (groupId, id),
      text (caption),
      font (theme::regularFont()),
      textColour (theme::getColour (5))
{
}

int TextRadioButton::getIdealWidth() const
{
    // The mark's column of 22 plus 2 spare: a caption 50 wide asks for 74, which leaves it 52 in
    // paint.
    return font.getStringWidth (text) + 24;
}

void TextRadioButton::resizeToFit()
{
    setSize (getIdealWidth(), getHeight());
}

void TextRadioButton::setText (const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    resizeToFit();
    repaint();
}

void TextRadioButton::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;
    font = newFont;
    resizeToFit();
    repaint();
}

void TextRadioButton::changeColour (juce::Colour& slot, juce::Colour colour)
{
    if (slot == colour)
        return;
    slot = colour;
    repaint();
}

void TextRadioButton::setTextColour (juce::Colour colour)
{
    changeColour (textColour, colour);
}

void TextRadioButton::setSelectedColour (juce::Colour colour)
{
    changeColour (selectedColour, colour);
}

void TextRadioButton::setFrameColour (juce::Colour colour)
{
    changeColour (frameColour, colour);
}

void TextRadioButton::paint (juce::Graphics& g)
{
    const auto alpha = isEnabled() ? 1.0f : 0.5f;

    g.setColour (textColour.withAlpha (alpha));
    g.setFont (font);
    g.drawText (text, getLocalBounds().withTrimmedLeft (markWidth), juce::Justification::centredLeft, true);

    // Halved as an integer to stay on whole pixels: a height of 25 gives 12 - 8 = 4. Below 16 the
    // mark starts above the button.
    const auto top = float (getHeight() / 2 - 8);
    const juce::Rectangle<float> mark (1.0f, top, markSize, markSize);
    g.setColour (frameColour);
    g.fillEllipse (mark);

    if (isShowingFocusRing())
    {
        g.setColour (theme::getColour (4));
        g.drawEllipse (mark, 1.2f);
    }

    if (isSelected())
    {
        g.setColour (selectedColour.withAlpha (alpha));
        // The dot, 8 wide in a mark 16 wide, leaves 4 on each side: 1 + 4 = 5 across.
        g.fillEllipse (5.0f, top + 4.0f, dotSize, dotSize);
    }
}
}
