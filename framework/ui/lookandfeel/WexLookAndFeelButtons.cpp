/*
 * Draws text buttons, toggle buttons and tick boxes, and supplies the font and width of text
 * buttons. For a text button JUCE paints drawButtonBackground first and drawButtonText over it. A
 * toggle button hands its box to drawTickBox and then writes its own text beside it. getTickShape
 * stands apart from that box: it is a filled outline, which popup menus use for ticked items.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

juce::Path WexLookAndFeel::getTickShape (float height)
{
    // The points span 0 to 10 on both axes, and the scaling at the end fits them to a square of
    // the given height. At height 20 each coordinate doubles, so the first point lands at (20,
    // 3.31).
    juce::Path tick;
    tick.startNewSubPath (10.0f, 1.655f);
    tick.lineTo (8.757f, 0.0f);
    tick.lineTo (3.729f, 6.691f);
    tick.lineTo (1.243f, 3.383f);
    tick.lineTo (0.0f, 5.038f);
    tick.lineTo (2.486f, 8.346f);
    tick.lineTo (3.729f, 10.0f);
    tick.lineTo (4.972f, 8.346f);
    tick.closeSubPath();
    tick.setUsingNonZeroWinding (true);
    tick.scaleToFit (0.0f, 0.0f, height, height, true);
    return tick;
}

void WexLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                           const juce::Colour& backgroundColour, bool isHighlighted, bool isDown)
{
    const auto width = float (button.getWidth());
    const auto height = float (button.getHeight());
    if (width <= 0.0f || height <= 0.0f)
        return;

    // A pressed button can be highlighted as well, so isDown is tested first and its stronger
    // brightening wins.
    auto base = backgroundColour.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    if (isDown)
        base = base.brighter (0.06f);
    else if (isHighlighted)
        base = base.brighter (0.03f);

    // A side that joins another button keeps its corners square.
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();
    // The half-pixel inset keeps the 1-px stroke inside the button: at a width of 80 the path runs
    // from 0.5 to 79.5 and the stroke covers 0 to 80. A corner is rounded only if both sides that
    // meet there are free.
    juce::Path outline;
    outline.addRoundedRectangle (0.5f, 0.5f, width - 1.0f, height - 1.0f, 5.0f, 5.0f, ! (left || top), ! (right || top),
                                 ! (left || bottom), ! (right || bottom));

    // The lighter fill shows only as a rim along the top and left edges.
    g.setColour (backgroundColour.brighter (0.1f));
    g.fillPath (outline);
    {
        // The clip is the outline moved one pixel right and down, so the second fill spares the
        // top and left edges. The saved state must end before the stroke below, which the clip
        // would otherwise cut off along those edges.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (outline, juce::AffineTransform::translation (1.0f, 1.0f));
        g.setColour (base);
        g.fillPath (outline);
    }

    // Passing true also counts focus held by a child component. A disabled button keeps the plain
    // dark outline.
    const auto focused = button.hasKeyboardFocus (true) && button.isEnabled();
    g.setColour (focused ? theme::getColour (4) : juce::Colour (0xff101010));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

juce::Font WexLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return theme::regularFont();
}

void WexLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);
    const auto colourId =
        button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));

    const auto width = button.getWidth();
    const auto height = button.getHeight();
    // A free button of 80 by 24 has a cornerSize of 12, so each side indent is 2 + 12 / 2 = 8,
    // unless 0.6 of the font height is less. A joined side gets 2 + 12 / 4 = 5, as it has no round
    // corner to avoid.
    const auto yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const auto cornerSize = juce::jmin (width, height) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const auto textWidth = width - leftIndent - rightIndent;
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, height - yIndent * 2,
                          juce::Justification::centred, 2);
}

int WexLookAndFeel::getTextButtonWidthToFitText (juce::TextButton& button, int buttonHeight)
{
    // The V2 width is measured with getTextButtonFont, the font drawButtonText uses. A V2 width of
    // 70 gives 86, while 40 gives 56 and is raised to 64.
    return juce::jmax (64, juce::LookAndFeel_V2::getTextButtonWidthToFitText (button, buttonHeight) + 16);
}

void WexLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isHighlighted, bool isDown)
{
    const auto font = theme::regularFont();
    const auto tickWidth = font.getHeight() * 1.1f;
    drawTickBox (g, button, 4.0f, (float (button.getHeight()) - tickWidth) * 0.5f, tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(), isHighlighted, isDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (font);
    // setOpacity alters the current colour, so it has to come after setColour.
    if (! button.isEnabled())
        g.setOpacity (0.5f);
    // With a font 15 high, tickWidth is 16.5: the box ends at 4 + 11.55 = 15.55 and the text
    // starts at 21.
    const auto textX = int (tickWidth) + 5;
    g.drawText (button.getButtonText(), textX, 0, button.getWidth() - textX - 2, button.getHeight(),
                juce::Justification::centredLeft, false);
}

void WexLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h, bool ticked,
                                  bool isEnabled, bool, bool)
{
    const auto boxSize = w * 0.7f;
    g.setColour (juce::Colour (0xff000000));
    g.drawRect (juce::Rectangle<float> (x, y + (h - boxSize) * 0.5f, boxSize, boxSize), 1.0f);

    if (ticked)
    {
        // The tick is drawn on a grid of 9 by 9 units that is stretched over the whole w by h
        // area, not just the box. Its long arm therefore starts at the top of the area, above the
        // box's upper edge.
        juce::Path tick;
        tick.startNewSubPath (1.5f, 3.0f);
        tick.lineTo (3.0f, 6.0f);
        tick.lineTo (6.0f, 0.0f);
        g.setColour (juce::Colour (isEnabled ? 0xff000000 : 0xff808080));
        g.strokePath (tick, juce::PathStrokeType (1.2f),
                      juce::AffineTransform::scale (w / 9.0f, h / 9.0f).translated (x, y));
    }
}
