/*
 * Paints one of three shared drawings from a cached image, which the repaint calls here and in the
 * base renew.
 */
#include "framework/ui/commands/SvgCommandButton.h"

SvgCommandButton::SvgCommandButton()
{
    setBufferedToImage (true);
}

std::unique_ptr<Widget> SvgCommandButton::create()
{
    return std::make_unique<SvgCommandButton>();
}

void SvgCommandButton::setImages (const Drawing& normal, const Drawing& down, const Drawing& over)
{
    images = { normal, down, over };
    repaint();
}

void SvgCommandButton::paint (juce::Graphics& g)
{
    // Goes first, as it fills the whole bounds and would cover the drawing.
    paintFocusFill (g);
    drawInImageArea (g, images.choose (isDown(), isOver()));
}
