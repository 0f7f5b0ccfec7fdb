/*
 * Draws a toggle from four images, choosing one at each paint from the button's mouse and on/off
 * state.
 */
#include "framework/ui/controls/WexButton.h"

void WexButton::setImages (const juce::Image& off, const juce::Image& on, const juce::Image& depressed,
                           const juce::Image& over)
{
    offImage = off;
    onImage = on;
    depressedImage = depressed;
    overImage = over;
    repaint();
}

void WexButton::paint (juce::Graphics& g)
{
    // The order sets the priority: pressed, then on, then over. The over image therefore shows
    // only while off, and an invalid one gives way to offImage.
    const auto& image = isDown()                          ? depressedImage
                        : getState()                      ? onImage
                        : isOver() && overImage.isValid() ? overImage
                                                          : offImage;
    if (image.isValid())
        g.drawImage (image, getContentBounds().toFloat());
}
