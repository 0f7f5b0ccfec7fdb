/*
 * Shows a title bar whose text label is one entry of a row layout, beside the controls added
 * later. The label repaints itself when a setter really changes something, while the bar fills the
 * background and places its entries on resize. The label stretches, so the controls have to come
 * before it in the layout to get any room.
 */
#include "framework/ui/layout/TitleComp.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/Theme.h"

TitleComp::Label::Label()
    : textColour (theme::getColour (5))
{
}

void TitleComp::Label::setTitle (const juce::String& text)
{
    if (text == title)
        return;
    title = text;
    repaint();
}

void TitleComp::Label::setSubtitle (const juce::String& text)
{
    if (text == subtitle)
        return;
    subtitle = text;
    repaint();
}

void TitleComp::Label::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;
    textColour = colour;
    repaint();
}

void TitleComp::Label::paint (juce::Graphics& g)
{
    // A subtitle without a title is not shown.
    if (title.isEmpty())
        return;

    auto& fonts = *FontHolder::getInstance();
    const auto height = scaledFontHeight (1);
    juce::AttributedString text;
    text.append (title, fonts.getBoldFont().withHeight (height), textColour);
    if (subtitle.isNotEmpty())
        text.append (" " + subtitle, fonts.getLightFont().withHeight (height), textColour);
    text.setJustification (juce::Justification::centredLeft);
    text.setWordWrap (juce::AttributedString::none);

    // Laid out far wider than the label, so that a long title is cut at the
    // label's edge by the clip instead of being wrapped or shortened.
    text.draw (g, juce::Rectangle<int> (0, 0, 10000, getHeight()).toFloat());
}

TitleComp::TitleComp()
{
    // JUCE then skips painting what lies behind, so paint has to cover the whole bar, with a
    // colour that is itself opaque.
    setOpaque (true);
    layout.setPadding (4);
    // A minimum width of 0 lets the label shrink as controls take the room, and the height of -1
    // gives it the full height of the bar.
    addItem (&label, RowLayout::Item (0, -1).setMarginBefore (8).setStretch (true), 0);
}

void TitleComp::setBackgroundColour (juce::Colour colour)
{
    background = colour;
    repaint();
}

// Inserting at 0 pushes the label and earlier controls back, so among end-aligned controls the
// last one inserted there sits furthest right. The component is not owned, and it gets its place
// at the next resize.
void TitleComp::addItem (juce::Component* component, const RowLayout::Item& item, int index)
{
    layout.insert (component, item, index);
    addAndMakeVisible (component);
}

void TitleComp::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void TitleComp::resized()
{
    layout.layOut (getLocalBounds());
    repaint();
}
