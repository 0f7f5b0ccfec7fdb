/*
 * Paints scrollbars as a flat track with a rounded thumb and no arrow buttons. With no buttons to
 * draw, drawScrollbar does the whole job: first the track, then the thumb on top at the position
 * and length it is given.
 */
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

bool WexLookAndFeel::areScrollbarButtonsVisible()
{
    return false;
}

void WexLookAndFeel::drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int, int, int, bool, bool, bool) {}

int WexLookAndFeel::getDefaultScrollbarWidth()
{
    return 12;
}

void WexLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                                    bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                                    bool isMouseDown)
{
    // The track stops 1 px short of both ends.
    g.setColour (scrollbar.findColour (juce::ScrollBar::backgroundColourId, true));
    if (isScrollbarVertical)
        g.fillRect (x, y + 1, juce::jmax (0, width), juce::jmax (0, height - 2));
    else
        g.fillRect (x + 1, y, juce::jmax (0, width - 2), juce::jmax (0, height));

    if (thumbSize <= 0)
        return;

    // A pill half as thick as the bar, centred across it.
    juce::Rectangle<float> thumb;
    if (isScrollbarVertical)
    {
        // A 12 px bar gives an inset of 3, so the thumb is 6 px thick and a 40 px thumb is drawn
        // 34 px long. The start position gets no y added, so it must already be in the same
        // coordinates as y.
        const auto inset = float (width) / 4.0f;
        thumb = { float (x) + inset, float (thumbStartPosition) + inset, float (width) - 2.0f * inset,
                  float (thumbSize) - 2.0f * inset };
    }
    else
    {
        const auto inset = float (height) / 4.0f;
        thumb = { float (thumbStartPosition) + inset, float (y) + inset, float (thumbSize) - 2.0f * inset,
                  float (height) - 2.0f * inset };
    }
    const auto thickness = isScrollbarVertical ? thumb.getWidth() : thumb.getHeight();

    auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId, true);
    // Doubling stops at fully opaque: an alpha of 0.3 becomes 0.6, and 0.7 becomes 1.
    if (isMouseOver || isMouseDown)
        colour = colour.withMultipliedAlpha (2.0f);
    g.setColour (colour);
    g.fillRoundedRectangle (thumb, thickness / 2.0f);
}
