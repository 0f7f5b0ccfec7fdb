#include "framework/ui/theme/PropertiesDisplayStyle.h"

#include "framework/ui/theme/Theme.h"

PropertiesDisplayStyle::PropertiesDisplayStyle()
    : normalFont (theme::regularFont()),
      smallFont (theme::regularFont (-1)),
      emphasisFont (theme::boldFont (1))
{
}

void PropertiesDisplayStyle::drawLabel (juce::Graphics& g, const PropertyLabel& label, bool inGroup) const
{
    if ((label.flags & PropertyLabel::labelled) == 0)
        return;

    if ((label.flags & PropertyLabel::emphasis) != 0)
    {
        g.setColour (theme::getColour (5));
        g.setFont (emphasisFont);
    }
    else if ((label.flags & PropertyLabel::secondary) != 0)
    {
        g.setColour (juce::Colour (0xffe0e0e0));
        g.setFont (smallFont);
    }
    else
    {
        g.setColour (theme::getColour (5));
        g.setFont (normalFont);
    }

    // A label that spans a tall editor stays at the height of one row.
    auto x = label.bounds.getX();
    const auto y = label.bounds.getY();
    const auto width = label.bounds.getWidth();
    const auto height = label.bounds.getHeight() > 30 ? juce::jmax (0, label.rowHeight) : label.bounds.getHeight();

    int textWidth = 0;
    auto justification = juce::Justification::centredLeft;
    if ((label.flags & PropertyLabel::rightAligned) != 0)
    {
        textWidth = width < 6 ? 0 : juce::jmax (0, width - 10);
        justification = juce::Justification::centredRight;
    }
    else
    {
        auto indent = 2;
        if ((label.flags & PropertyLabel::extraIndent) != 0)
            indent += 8;
        if (inGroup)
            indent += 18;
        indent = juce::jmin (indent, width);
        x += indent;
        textWidth = juce::jmax (0, width - indent - 4);
    }

    g.drawText (label.name, juce::Rectangle<int> (x + 2, y + 2, textWidth, juce::jmax (0, height - 4)), justification,
                false);
}

void PropertiesDisplayStyle::drawBackground (juce::Graphics& g, const juce::Rectangle<int>& area) const
{
    g.setColour (juce::Colour (0xff242424));
    g.fillRect (area);
}
