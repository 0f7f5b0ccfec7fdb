/*
 * Paints the title bar of document windows and the backdrop of call-out boxes. The title bar is
 * built from back to front: gradient, icon, then name, with icon and name measured as one block
 * before either is drawn. An active window gets a stronger gradient and a fully opaque icon.
 */
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

void WexLookAndFeel::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                 int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                                 bool drawTitleTextOnLeft)
{
    // A window with the system's title bar has none to draw; measuring its
    // title would ask for the system's fonts, which the panel never needs.
    if (h <= 0)
        return;

    const auto isActive = window.isActiveWindow();
    const auto background = window.getBackgroundColour();
    g.setGradientFill (juce::ColourGradient (background, 0.0f, 0.0f, background.contrasting (isActive ? 0.15f : 0.05f),
                                             0.0f, float (h), false));
    g.fillRect (window.getLocalBounds());

    const juce::Font font (float (h) * 0.65f, juce::Font::bold);
    g.setFont (font);

    int iconWidth = 0;
    int iconHeight = 0;
    if (icon != nullptr && icon->isValid())
    {
        // With h = 26 the font is 16.9 px high, so a 32 by 32 icon becomes 16 high and 32 * 16 /
        // 32 + 4 = 20 wide; the 4 px keep it off the name. Multiplying before dividing keeps the
        // integer result from collapsing to zero.
        iconHeight = int (font.getHeight());
        iconWidth = icon->getWidth() * iconHeight / icon->getHeight() + 4;
    }

    auto textWidth = juce::jmin (titleSpaceW, font.getStringWidth (window.getName()) + iconWidth);
    // Centres on the whole window, then pulls the block back into the title space. With w = 400
    // and a space from 10 to 310, a 280 px block would start at 60 and end at 340, so it is moved
    // to 30.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textWidth) / 2);
    if (textX + textWidth > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textWidth;

    if (iconWidth > 0)
    {
        g.setOpacity (isActive ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconHeight) / 2, iconWidth, iconHeight, juce::RectanglePlacement::centred,
                           false);
        textX += iconWidth;
        textWidth -= iconWidth;
    }

    const auto textColourSet = window.isColourSpecified (juce::DocumentWindow::textColourId)
                               || isColourSpecified (juce::DocumentWindow::textColourId);
    g.setColour (textColourSet ? findColour (juce::DocumentWindow::textColourId)
                               : background.contrasting (isActive ? 0.7f : 0.4f));
    g.drawText (window.getName(), textX, 0, textWidth, h, juce::Justification::centredLeft, true);
}

void WexLookAndFeel::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                               juce::Image& cachedImage)
{
    // The shadow is drawn once per box, into the image the box keeps.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black.withAlpha (0.7f), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }
    // An image is drawn with the opacity of the current fill, so an opaque colour is set first.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    // Painted over the shadow, which shows faintly through the last tenth of transparency.
    g.setColour (juce::Colour::greyLevel (0.23f).withAlpha (0.9f));
    g.fillPath (path);
}
