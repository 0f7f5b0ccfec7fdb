/*
 * Draws the labels and the background of a properties form. The row's flags choose first the
 * colour and font, then the side and the indent. Fonts are fetched once, at construction, and
 * drawing changes no state.
 */
#include "framework/ui/theme/PropertiesDisplayStyle.h"

#include "framework/ui/theme/Theme.h"

PropertiesDisplayStyle::PropertiesDisplayStyle()
    : normalFont (theme::regularFont()),
      smallFont (theme::regularFont (-1)),
      emphasisFont (theme::boldFont (1))
{
}

void PropertiesDisplayStyle::drawLabel (juce::Graphics& g, const PropertiesDisplay& display, const PropertyEditor& item,
                                        int, bool inGroup) const
{
    if (! item.isLabelled())
        return;
    const auto flags = item.getFlags();
    const auto bounds = item.getLabelBounds();

    // Emphasis wins when a row carries both this flag and the secondary one.
    if ((flags & emphasis) != 0)
    {
        g.setColour (theme::getColour (5));
        g.setFont (emphasisFont);
    }
    else if ((flags & secondary) != 0)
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
    auto x = bounds.getX();
    const auto y = bounds.getY();
    const auto width = bounds.getWidth();
    // With bounds 100 high and rows of 20, the label is centred in the top 20 px.
    const auto height = bounds.getHeight() > 30 ? juce::jmax (0, display.getRowHeight()) : bounds.getHeight();

    int textWidth = 0;
    auto justification = juce::Justification::centredLeft;
    if ((flags & rightAligned) != 0)
    {
        // Right-aligned labels ignore both indents. At a width of 100 the text ends 8 px before
        // the right edge.
        textWidth = width < 6 ? 0 : juce::jmax (0, width - 10);
        justification = juce::Justification::centredRight;
    }
    else
    {
        auto indent = 2;
        if ((flags & extraIndent) != 0)
            indent += 8;
        if (inGroup)
            indent += 18;
        // An extra-indented label in a group gets 2 + 8 + 18 = 28; at a width of 100 its text runs
        // from 30 to 98. The limit keeps the start within a narrow label.
        indent = juce::jmin (indent, width);
        x += indent;
        textWidth = juce::jmax (0, width - indent - 4);
    }

    g.drawText (item.getName(), juce::Rectangle<int> (x + 2, y + 2, textWidth, juce::jmax (0, height - 4)),
                justification, false);
}

void PropertiesDisplayStyle::drawBackground (juce::Graphics& g, const juce::Rectangle<int>& area) const
{
    g.setColour (juce::Colour (0xff242424));
    g.fillRect (area);
}
