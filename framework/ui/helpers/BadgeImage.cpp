/*
 * Renders a text badge into a new image sized to fit it. The font, padding and margins all grow
 * with the scale, so the result is sharp at that scale instead of being an enlarged bitmap.
 */
#include "framework/ui/helpers/BadgeImage.h"

#include "framework/ui/resources/FontHolder.h"

#include <cmath>

juce::Image makeBadgeImage (const juce::String& text, float scale)
{
    const auto font = FontHolder::getInstance()->getBoldFont().withHeight (scale * scaledFontHeight (2));
    const auto height = int (std::ceil (font.getHeight()) + 4.0f * scale);
    // Half the height of room at each end makes the ends round.
    const auto width = font.getStringWidth (text) + height;

    // Cleared on creation, so the margins stay transparent. At scale 1 a badge of 100 by 24 gives
    // an image of 112 by 32, with the badge touching its right and bottom edges.
    juce::Image image (juce::Image::ARGB, int (float (width) + 12.0f * scale), int (float (height) + 8.0f * scale),
                       true);
    juce::Graphics g (image);
    const juce::Rectangle<float> badge (12.0f * scale, 8.0f * scale, float (width), float (height));
    g.setColour (juce::Colour (0xff1e88e5));
    g.fillRoundedRectangle (badge, float (height) * 0.5f);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText (text, badge, juce::Justification::centred, false);
    return image;
}
