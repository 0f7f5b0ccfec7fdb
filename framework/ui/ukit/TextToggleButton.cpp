/*
 * Draws a toggle button's caption over an optional background, both coloured by the current mouse
 * state and on state. The public colour setters all go through setColoursOf, which writes one
 * table entry and repaints only if it changed. Paint looks up the same table, so a colour set for
 * one pair never shows in another.
 */
#include "framework/ui/ukit/TextToggleButton.h"

#include "framework/ui/theme/Theme.h"

namespace ukit
{
TextToggleButton::TextToggleButton (const juce::String& on, const juce::String& off)
    : onText (on),
      offText (off),
      font (theme::boldFont())
{
}

TextToggleButton::TextToggleButton (const juce::String& text)
    : TextToggleButton (text, text)
{
}

void TextToggleButton::setText (const juce::String& text)
{
    // Both must match: the two captions may differ, and this call makes them the same.
    if (text == onText && text == offText)
        return;
    onText = text;
    offText = text;
    repaint();
}

void TextToggleButton::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;
    font = newFont;
    repaint();
}

void TextToggleButton::setJustification (juce::Justification newJustification)
{
    if (newJustification == justification)
        return;
    justification = newJustification;
    repaint();
}

void TextToggleButton::setColoursOf (bool on, int buttonState, const Colours& newColours)
{
    // A pair not seen before is created here with two transparent colours, so setting it to fully
    // transparent black counts as no change.
    auto& entry = colours[{ buttonState, on }];
    if (entry.text == newColours.text && entry.background == newColours.background)
        return;
    entry = newColours;
    repaint();
}

void TextToggleButton::setTextColour (bool on, int buttonState, juce::Colour colour)
{
    // The pair's background is read back and passed along, so that only its text colour changes.
    setColoursOf (on, buttonState, { colour, colours[{ buttonState, on }].background });
}

void TextToggleButton::setBackgroundColour (bool on, int buttonState, juce::Colour colour)
{
    setColoursOf (on, buttonState, { colours[{ buttonState, on }].text, colour });
}

void TextToggleButton::setColours (bool on, int buttonState, juce::Colour text, juce::Colour background)
{
    setColoursOf (on, buttonState, { text, background });
}

void TextToggleButton::paint (juce::Graphics& g)
{
    const auto entry = colours[{ getState(), getToggleState() }];

    if (! entry.background.isTransparent())
    {
        g.setColour (entry.background);
        // Inset by 3 on each side; a button 5 wide would give -1, which is held at 0.
        g.fillRect (3, 3, juce::jmax (0, getWidth() - 6), juce::jmax (0, getHeight() - 6));
    }

    g.setColour (entry.text);
    g.setFont (font);
    g.drawText (getToggleState() ? onText : offText, getLocalBounds(), justification, true);

    if (isShowingFocusRing())
    {
        g.setColour (theme::getColour (3));
        g.drawRect (getLocalBounds().toFloat(), 1.0f);
    }
}
}
