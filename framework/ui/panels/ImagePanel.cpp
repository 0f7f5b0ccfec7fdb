/*
 * Keeps the picture last given apart from the copy that paint draws, so changes to the copy can be
 * undone.
 */
#include "framework/ui/panels/ImagePanel.h"

ImagePanel::ImagePanel()
{
    setInterceptsMouseClicks (false, true);
}

std::unique_ptr<Widget> ImagePanel::create()
{
    return std::make_unique<ImagePanel>();
}

void ImagePanel::setImage (const juce::Image& image)
{
    source = image;
    shown = image.createCopy();
    repaint();
}

void ImagePanel::restoreImage()
{
    shown = source.createCopy();
}

void ImagePanel::fillWithColour (juce::Colour colour)
{
    // An image needs at least one pixel each way, even before the panel has bounds. The source
    // stays clear.
    source = juce::Image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);
    shown = source.createCopy();
    if (! colour.isTransparent())
        shown.clear (shown.getBounds(), colour);
}

void ImagePanel::paint (juce::Graphics& g)
{
    if (shown.isValid())
        g.drawImageAt (shown, 0, 0);
}
