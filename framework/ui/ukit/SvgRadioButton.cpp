/*
 * Paints, in this order, the focus fill, the background and the image of the entry that matches
 * both the mouse state and the selection. There is no fallback between entries: a pair never set
 * shows at most the focus fill. setImages fills all six pairs, and setImage replaces one and
 * repaints.
 */
#include "framework/ui/ukit/SvgRadioButton.h"

#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/ukit/ButtonImages.h"

namespace ukit
{
SvgRadioButton::SvgRadioButton (int groupId, int id)
    : RadioButton (groupId, id)
{
}

SvgRadioButton::SvgRadioButton (int groupId, int id, const juce::String& svgResource)
    : RadioButton (groupId, id)
{
    setImages (svgResource);
}

void SvgRadioButton::setImages (const juce::String& svgResource)
{
    const auto icon = [&svgResource] (int paletteIndex)
    { return gfx::createIcon (svgResource, theme::getColour (paletteIndex)); };
    // A default colour is fully transparent, so paint skips the background for these entries and
    // the focus fill stays visible.
    const juce::Colour none;
    setImage (false, normal, icon (11), none);
    setImage (false, over, icon (12), none);
    setImage (false, down, icon (12), none);
    setImage (true, normal, icon (9), none);
    setImage (true, over, icon (9), none);
    setImage (true, down, icon (9), none);
}

void SvgRadioButton::setImage (bool selected, int buttonState, std::unique_ptr<juce::Drawable> image,
                               juce::Colour background)
{
    // The key puts the state first, the reverse of the parameter order; paint must look it up the
    // same way.
    entries[{ buttonState, selected }] = Entry { std::move (image), background };
    repaint();
}

void SvgRadioButton::setPadding (float inset)
{
    if (padding.set (inset))
        repaint();
}

void SvgRadioButton::paint (juce::Graphics& g)
{
    buttonImages::drawFocusIndication (g, *this);
    const auto entry = entries.find ({ getState(), isSelected() });
    if (entry == entries.end())
        return;
    if (! entry->second.background.isTransparent())
    {
        g.setColour (entry->second.background);
        g.fillRect (getLocalBounds());
    }
    if (entry->second.image != nullptr)
        buttonImages::drawImage (g, *entry->second.image, getLocalBounds(), padding.get(), 1.0f);
}
}
