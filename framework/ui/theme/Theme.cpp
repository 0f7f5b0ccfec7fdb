/*
 * Gives components their shared colours, fonts and small drawings. Colours come from a fixed table
 * by index, and fonts from the FontHolder, resized by step. The functions keep no state of their
 * own.
 */
#include "framework/ui/theme/Theme.h"

#include "framework/ui/resources/FontHolder.h"
#include "framework/ui/theme/PropertiesDisplayStyle.h"

#include <array>

namespace theme
{
namespace
{
// Used by palette index 2 and by selected rows, so a change here alters both, and index 3 as well.
constexpr juce::uint32 accentBlue = 0xff1565c0;

// Index 3 is not stored: it follows index 2, brightened on every call.
constexpr std::array<juce::uint32, 17> palette { 0xff22222c, 0xff282a36, accentBlue, 0,          0xff64b5f6, 0xffffffff,
                                                 0xffffffff, 0xffa8a8a8, 0xffd0d0d0, 0xffffffff, 0xffffffff, 0xff808880,
                                                 0xffa0a0a0, 0xffff5555, 0xffffffff, 0xff64b5f6, 0xfff1fa8c };
}

juce::Colour getColour (int index)
{
    if (index < 0 || index >= int (palette.size()))
        return juce::Colour (0xffffa500);
    // Must come before the table lookup, whose entry 3 is only a filler.
    if (index == 3)
        return getColour (2).brighter (0.5f);
    return juce::Colour (palette[size_t (index)]);
}

void fillRowBackground (juce::Graphics& g, const juce::Rectangle<float>& area, bool selected)
{
    g.setColour (juce::Colour (selected ? accentBlue : 0xff484848));
    g.fillRect (area);
}

// Insets the area by 2 px on each side. A 14 x 14 area at the origin gives an upper tip at (7, 2)
// with its base at y = 6, and a lower tip at (7, 12) with its base at y = 8; both bases run from
// 4.5 to 9.5.
juce::Path createUpDownArrows (const juce::Rectangle<int>& area)
{
    const auto left = float (area.getX() + 2);
    const auto top = float (area.getY() + 2);
    const auto width = float (juce::jmax (0, area.getWidth() - 4));
    const auto height = float (juce::jmax (0, area.getHeight() - 4));
    const auto cx = left + width / 2.0f;
    const auto cy = top + height / 2.0f;
    const auto halfWidth = width / 4.0f;

    juce::Path arrows;
    arrows.addTriangle (cx, top, cx + halfWidth, cy - 1.0f, cx - halfWidth, cy - 1.0f);
    arrows.addTriangle (cx, top + height, cx - halfWidth, cy + 1.0f, cx + halfWidth, cy + 1.0f);
    return arrows;
}

namespace
{
juce::Font atStep (const juce::Font& font, int step)
{
    // Step 0 returns the holder's font with its height unchanged.
    return step == 0 ? font : font.withHeight (scaledFontHeight (step));
}
}

juce::Font regularFont (int step)
{
    return atStep (FontHolder::getInstance()->getRegularFont(), step);
}

juce::Font boldFont (int step)
{
    return atStep (FontHolder::getInstance()->getBoldFont(), step);
}

// Theme.h only declares the style's class, so code that destroys the returned pointer must include
// PropertiesDisplayStyle.h.
std::unique_ptr<PropertiesDisplayStyle> createPropertiesDisplayStyle()
{
    return std::make_unique<PropertiesDisplayStyle>();
}
}
