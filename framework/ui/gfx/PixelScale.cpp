#include "framework/ui/gfx/PixelScale.h"

namespace gfx
{
float physicalPixelScale (const juce::Component& component)
{
    // The approximate factor counts the window's desktop scale and then
    // divides the global one out again.
    auto scale = juce::Component::getApproximateScaleFactorForComponent (&component)
                 * juce::Desktop::getInstance().getGlobalScaleFactor();
    if (const auto* peer = component.getPeer())
        scale *= static_cast<float> (peer->getPlatformScaleFactor());
    return scale;
}
}
