/*
 * Lays out, places and paints tooltips whose lines may begin with a style marker. Both
 * getTooltipBounds and drawTooltip go through layOutTooltipText, so the measured size and the
 * painted text agree; a change of font or wrap width there reaches both.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

juce::TextLayout WexLookAndFeel::layOutTooltipText (const juce::String& text, juce::Colour colour)
{
    juce::AttributedString lines;
    lines.setJustification (juce::Justification::left);

    // Quoted line breaks do not split; a CR LF pair leaves an empty line.
    for (auto line : juce::StringArray::fromTokens (text, "\r\n", "\""))
    {
        // Starts again from the regular font, so a marker styles its own line and not the next.
        auto font = theme::regularFont();
        if (line.startsWith ("%BOLD%"))
        {
            // Cuts the marker off; the count must equal its length, here 6 characters.
            line = line.substring (6);
            font = theme::boldFont (1);
        }
        else if (line.startsWith ("%NORMAL%"))
        {
            line = line.substring (8);
        }
        else if (line.startsWith ("%SMALL%"))
        {
            line = line.substring (7);
            font = theme::boldFont (-3);
        }
        lines.append (line + "\n", font, colour);
    }

    juce::TextLayout layout;
    layout.createLayout (lines, 400.0f);
    return layout;
}

juce::Rectangle<int> WexLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                       juce::Rectangle<int> parentArea)
{
    const auto layout = layOutTooltipText (tipText, juce::Colours::black);
    // Leaves 4 px on either side, matching the offset at which drawTooltip places the text.
    const auto width = int (layout.getWidth() + 8.0f);
    const auto height = int (layout.getHeight() + 8.0f);

    // Away from the nearer screen edges, so the tip never hides under them.
    const auto x =
        screenPos.x > parentArea.getX() + parentArea.getWidth() / 2 ? screenPos.x - width - 12 : screenPos.x + 24;
    // In an area from 0 to 800, a 40 px tip goes to 654 for a pointer at 700 and to 106 for one at
    // 100.
    const auto y =
        screenPos.y > parentArea.getY() + parentArea.getHeight() / 2 ? screenPos.y - height - 6 : screenPos.y + 6;
    // Moves a tip that sticks out back inside, and shrinks one larger than the area.
    return juce::Rectangle<int> (x, y, width, height).constrainedWithin (parentArea);
}

void WexLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (findColour (juce::TooltipWindow::backgroundColourId));
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRect (0, 0, width, height, 1);
    layOutTooltipText (text, findColour (juce::TooltipWindow::textColourId))
        .draw (g, juce::Rectangle<float> (4.0f, 4.0f, float (width), float (height)));
}
