/*
 * Shared drawing helpers: tinting by a clamped shift per channel, a fill that marks the focus, and
 * fitting an image into the inset bounds.
 */
#include "framework/ui/ukit/ButtonImages.h"

#include "framework/ui/layout/RectangleFitting.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/ukit/Button.h"

namespace ukit::buttonImages
{
namespace
{
constexpr unsigned centred = 4;

juce::uint8 shiftedChannel (juce::uint8 channel, int delta)
{
    // Summed as int so the clamp sees the true result: 250 + 8 gives 255 rather than wrapping to
    // 2, and 20 - 32 gives 0.
    return juce::uint8 (juce::jlimit (0, 255, int (channel) + delta));
}
}

juce::Colour shifted (juce::Colour colour, int delta)
{
    return juce::Colour (shiftedChannel (colour.getRed(), delta), shiftedChannel (colour.getGreen(), delta),
                         shiftedChannel (colour.getBlue(), delta), colour.getAlpha());
}

void drawFocusIndication (juce::Graphics& g, const Button& button)
{
    if (! button.isShowingFocusRing())
        return;
    g.setColour (theme::getColour (2));
    g.fillRect (button.getLocalBounds());
}

void drawImage (juce::Graphics& g, const juce::Drawable& image, juce::Rectangle<int> bounds, float inset, float opacity)
{
    const auto area = bounds.toFloat().reduced (inset);
    const auto own = image.getDrawableBounds();
    if (area.isEmpty() || own.isEmpty())
        return;
    // stretchToFit does not distort here, since the target rectangle already has the image's
    // proportions.
    image.drawWithin (g, fitRectangleKeepingAspect (own, area, centred), juce::RectanglePlacement::stretchToFit,
                      opacity);
}
}
