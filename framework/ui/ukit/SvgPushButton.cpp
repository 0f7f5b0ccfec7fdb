/*
 * Keeps one owned drawable per button state and paints the one for the current state over the
 * focus fill. setImages builds all three from one resource through setImage, which also takes
 * replacements for single states; a state without an image leaves only the focus fill, if shown.
 */
#include "framework/ui/ukit/SvgPushButton.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/ukit/ButtonImages.h"

namespace ukit
{
namespace
{
bool isState (int buttonState)
{
    return buttonState >= Button::normal && buttonState <= Button::down;
}
}

SvgPushButton::SvgPushButton (const juce::String& svgResource, std::optional<juce::Colour> normalColour,
                              std::optional<juce::Colour> highlightColour)
{
    setImages (svgResource, normalColour, highlightColour);
}

void SvgPushButton::setImages (const juce::String& svgResource, std::optional<juce::Colour> normalColour,
                               std::optional<juce::Colour> highlightColour)
{
    const auto normalTint = normalColour.value_or (theme::getColour (9));
    // Follows a given normal colour too: a channel of 100 becomes 68, and one of 20 stops at 0.
    const auto highlightTint = highlightColour.value_or (buttonImages::shifted (normalTint, -32));
    setImage (normal, gfx::createIcon (svgResource, normalTint));
    setImage (over, gfx::createIcon (svgResource, highlightTint));
    setImage (down, gfx::createIcon (svgResource, highlightTint));
}

void SvgPushButton::setImage (int buttonState, std::unique_ptr<juce::Drawable> image)
{
    if (! isState (buttonState))
        return;
    // Destroys the previous drawable, so a pointer obtained earlier from getImage for this state
    // is no longer valid.
    images[size_t (buttonState)] = std::move (image);
    repaint();
}

juce::Drawable* SvgPushButton::getImage (int buttonState) const
{
    return isState (buttonState) ? images[size_t (buttonState)].get() : nullptr;
}

void SvgPushButton::setPadding (float inset)
{
    if (padding.set (inset))
        repaint();
}

void SvgPushButton::paint (juce::Graphics& g)
{
    buttonImages::drawFocusIndication (g, *this);
    if (auto* image = getImage (getState()))
        buttonImages::drawImage (g, *image, getLocalBounds(), padding.get(), isEnabled() ? 1.0f : 0.5f);
}
}
