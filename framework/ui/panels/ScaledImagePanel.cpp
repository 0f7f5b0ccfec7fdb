/*
 * Chooses a picture afresh at each paint by comparing heights in physical pixels, then stretches
 * it to the panel's bounds.
 */
#include "framework/ui/panels/ScaledImagePanel.h"

#include "framework/ui/gfx/PixelScale.h"

std::unique_ptr<Widget> ScaledImagePanel::create()
{
    return std::make_unique<ScaledImagePanel>();
}

void ScaledImagePanel::setImages (const std::vector<juce::Image>& pictures)
{
    images = pictures;
}

const juce::Image& ScaledImagePanel::getImageToPaint()
{
    if (images.empty())
        return getImage();

    const auto scale = gfx::physicalPixelScale (*this);
    // A panel 50 high at scale 1.5 needs 75 pixels: of heights 40, 80 and 160 the 80 is taken.
    // Beyond 160, the last is stretched up.
    const auto target = static_cast<int> (scale * static_cast<float> (getHeight()));
    for (const auto& image : images)
        if (image.getHeight() >= target)
            return image;
    return images.back();
}

void ScaledImagePanel::paint (juce::Graphics& g)
{
    const auto& image = getImageToPaint();
    if (! image.isValid())
        return;

    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, 0, image.getWidth(), image.getHeight());
}
