/*
 * Paints the open and close triangles of tree views and the headers of tables, in indexed theme
 * colours. For a table header, JUCE paints the background across the strip first and then the
 * visible columns, with the origin moved to the column's left edge. The darker background
 * therefore stays visible where no column lies.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

void WexLookAndFeel::drawTreeviewPlusMinusBox (juce::Graphics& g, const juce::Rectangle<float>& area, juce::Colour,
                                               bool isOpen, bool)
{
    // A 7-px triangle pointing right when closed and down when open.
    const auto x = area.getX() + area.getWidth() / 2.0f + 1.0f - 3.5f;
    // Takes half of the 7 px size off the centre; x is moved 1 px further right. A 20 px square
    // area at the origin gives x = 7.5 and y = 6.5.
    const auto y = area.getY() + area.getHeight() / 2.0f - 3.5f;
    juce::Path triangle;
    if (isOpen)
        triangle.addTriangle (x, y, x + 7.0f, y, x + 3.5f, y + 7.0f);
    else
        triangle.addTriangle (x, y, x + 7.0f, y + 3.5f, x, y + 7.0f);
    g.setColour (theme::getColour (9));
    g.fillPath (triangle);
}

bool WexLookAndFeel::areLinesDrawnForTreeView (juce::TreeView&)
{
    return false;
}

int WexLookAndFeel::getTreeViewIndentSize (juce::TreeView&)
{
    return 12;
}

void WexLookAndFeel::drawTableHeaderBackground (juce::Graphics& g, juce::TableHeaderComponent& header)
{
    g.setColour (theme::getColour (1).darker (0.2f));
    g.fillRect (header.getLocalBounds());
}

void WexLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent&,
                                            const juce::String& columnName, int, int width, int height,
                                            bool isMouseOver, bool isMouseDown, int columnFlags)
{
    // A press wins over hovering when both are set.
    auto background = theme::getColour (1);
    if (isMouseDown)
        background = background.brighter (0.08f);
    else if (isMouseOver)
        background = background.brighter (0.04f);
    g.setColour (background);
    g.fillRect (0, 0, width, height);

    g.setColour (juce::Colour (0xff101010));
    g.fillRect (0, 0, width, 1);
    g.fillRect (0, height - 1, width, 1);
    // The left edge gets no line here, as the column before it already ends in one.
    g.fillRect (width - 1, 0, 1, height);

    g.setColour (theme::getColour (5));
    const auto forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    const auto backwards = (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0;
    int textX = 0;
    int textWidth = 0;
    if (forwards || backwards)
    {
        // Narrow sorted columns give up their text first, then their arrow.
        int arrowWidth = 0;
        // A width of 40 gives an 8 px arrow at x = 5 and 22 px of text from x = 18. A width of 14
        // gives a 4 px arrow and no text, and a width of 10 or less gives neither.
        if (width > 17)
        {
            arrowWidth = 8;
            textX = 18;
            textWidth = width - 18;
        }
        else if (width >= 11)
        {
            arrowWidth = width - 10;
        }
        juce::Path arrow;
        // Just the proportions matter, since the shape is scaled to fit below. Y grows downwards,
        // so the negative tip of a forwards sort points up.
        arrow.addTriangle (0.0f, 0.0f, 0.5f, forwards ? -0.8f : 0.8f, 1.0f, 0.0f);
        const juce::Rectangle<float> arrowArea (5.0f, 5.0f, float (arrowWidth), float (juce::jmax (0, height - 10)));
        // A header 10 px high or less leaves no room for the arrow.
        if (! arrowArea.isEmpty())
            g.fillPath (arrow, arrow.getTransformToScaleToFit (arrowArea, true));
    }
    else if (width > 5)
    {
        textX = 6;
        textWidth = width - 6;
    }

    if (textWidth > 0)
    {
        g.setFont (theme::regularFont());
        g.drawText (columnName, textX, 0, textWidth, height, juce::Justification::centredLeft, false);
    }
}
