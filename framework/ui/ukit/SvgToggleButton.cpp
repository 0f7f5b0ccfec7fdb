/*
 * Paints the icon stored for the current pair of mouse state and toggle state on top of the focus
 * fill, at full opacity even when disabled. Both constructors go through setImages, which derives
 * two highlight tints and stores six icons through setImage.
 */
#include "framework/ui/ukit/SvgToggleButton.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/ukit/ButtonImages.h"

namespace ukit
{
SvgToggleButton::SvgToggleButton (const juce::String& svgResource, std::optional<juce::Colour> onColour,
                                  std::optional<juce::Colour> offColour)
{
    setImages (svgResource, svgResource, onColour, offColour);
}

SvgToggleButton::SvgToggleButton (const juce::String& onSvg, const juce::String& offSvg,
                                  std::optional<juce::Colour> onColour, std::optional<juce::Colour> offColour)
{
    setImages (onSvg, offSvg, onColour, offColour);
}

void SvgToggleButton::setImages (const juce::String& onSvg, const juce::String& offSvg,
                                 std::optional<juce::Colour> onColour, std::optional<juce::Colour> offColour)
{
    const auto onTint = onColour.value_or (theme::getColour (9));
    const auto offTint = offColour.value_or (theme::getColour (11));
    // The two highlights move in opposite directions: an off channel of 100 becomes 108, an on
    // channel of 100 becomes 92. Over and down share the highlight, so a press looks the same as
    // hovering.
    const auto offHighlight = buttonImages::shifted (offTint, 8);
    const auto onHighlight = buttonImages::shifted (onTint, -8);
    setImage (false, normal, gfx::createIcon (offSvg, offTint));
    setImage (false, over, gfx::createIcon (offSvg, offHighlight));
    setImage (false, down, gfx::createIcon (offSvg, offHighlight));
    setImage (true, normal, gfx::createIcon (onSvg, onTint));
    setImage (true, over, gfx::createIcon (onSvg, onHighlight));
    setImage (true, down, gfx::createIcon (onSvg, onHighlight));
}

void SvgToggleButton::setImage (bool on, int buttonState, std::unique_ptr<juce::Drawable> image)
{
    images[{ buttonState, on }] = std::move (image);
    repaint();
}

void SvgToggleButton::setPadding (float inset)
{
    if (padding.set (inset))
        repaint();
}

void SvgToggleButton::paint (juce::Graphics& g)
{
    buttonImages::drawFocusIndication (g, *this);
    const auto entry = images.find ({ getState(), getToggleState() });
    // Covers both a pair that was never set and one set to a null image; either way no icon is
    // drawn.
    if (entry != images.end() && entry->second != nullptr)
        buttonImages::drawImage (g, *entry->second, getLocalBounds(), padding.get(), 1.0f);
}
}
