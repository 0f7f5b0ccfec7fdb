/*
 * Checks the generated badge pictures pixel by pixel: a blue pill with white text, set off by
 * transparent margins at the left and on top. The expected sizes are computed here from the same
 * font and font step that the badge uses, so they follow the font. Since the margins lie on two
 * sides only, the pill always touches the right and bottom edges of its image, and the probes are
 * placed by that.
 */
#include "framework/ui/helpers/BadgeImage.h"

#include "framework/ui/resources/FontHolder.h"
#include "support/UiTest.h"

#include <cmath>

namespace
{
using BadgeImage = UiTest;

const juce::Colour badgeBlue { 0xff1e88e5 };

// The badge's height and width as the pill is laid out.
int badgeHeight (float scale)
{
    // Scaling comes before rounding up, so a badge at scale 2 need not be exactly twice as high: a
    // font height of 15.3 would give 16 + 4 = 20 at scale 1, but 31 + 8 = 39 at scale 2.
    return int (std::ceil (scale * scaledFontHeight (2)) + 4.0f * scale);
}

// One badge height is added to the text's width, half of it for each rounded end.
int badgeWidth (const juce::String& text, float scale)
{
    const auto font = FontHolder::getInstance()->getBoldFont().withHeight (scale * scaledFontHeight (2));
    return font.getStringWidth (text) + badgeHeight (scale);
}
} // namespace

TEST_F (BadgeImage, SizesAndMarginsGrowWithTheScale)
{
    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = makeBadgeImage ("12 presets", scale);
        const auto height = badgeHeight (scale);
        const auto left = int (12.0f * scale);
        const auto top = int (8.0f * scale);
        EXPECT_EQ (image.getHeight(), height + top);
        EXPECT_EQ (image.getWidth(), badgeWidth ("12 presets", scale) + left);

        // Transparent margins left and on top; the rounded end begins right
        // after the left one.
        for (int y = 0; y < image.getHeight(); ++y)
            EXPECT_TRUE (image.getPixelAt (left - 1, y).isTransparent()) << y;
        for (int x = 0; x < image.getWidth(); ++x)
            EXPECT_TRUE (image.getPixelAt (x, top - 1).isTransparent()) << x;
        // This probe is only one pixel inside the curved edge, where blue blends with the
        // transparent ground, hence the wide tolerance. A quarter of the height further in, the
        // colour must match closely.
        EXPECT_TRUE (coloursNear (image.getPixelAt (left + 1, top + height / 2), badgeBlue, 40));
        EXPECT_TRUE (coloursNear (image.getPixelAt (left + height / 4, top + height / 2), badgeBlue));
    }
    EXPECT_EQ (badgeHeight (1.0f), int (std::ceil (scaledFontHeight (2))) + 4);
}

TEST_F (BadgeImage, TextIsWhiteInTheMiddle)
{
    // The row is counted from the bottom edge, because half the image's height would be off the
    // pill's middle by half the top margin.
    const auto image = makeBadgeImage ("WWWW", 2.0f);
    int white = 0;
    for (int x = 0; x < image.getWidth(); ++x)
        white += coloursNear (image.getPixelAt (x, image.getHeight() - badgeHeight (2.0f) / 2), juce::Colours::white)
                     ? 1
                     : 0;
    EXPECT_GT (white, 8);
}

TEST_F (BadgeImage, EmptyTextGivesACircle)
{
    const auto scale = 2.0f;
    const auto image = makeBadgeImage ({}, scale);
    const auto diameter = badgeHeight (scale);
    // Without text only the two ends remain, so the width equals the height. At scale 2 the
    // margins are 2 * 12 = 24 and 2 * 8 = 16.
    ASSERT_EQ (image.getWidth(), diameter + 24);
    ASSERT_EQ (image.getHeight(), diameter + 16);

    const juce::Rectangle<int> square (24, 16, diameter, diameter);
    const auto centre = square.getCentre();
    // Inside the circle near each of its four extremes, and outside it at
    // the square's corners.
    EXPECT_TRUE (coloursNear (image.getPixelAt (centre.x, centre.y), badgeBlue));
    // The right and bottom of a JUCE rectangle lie one past its last pixel, so subtracting 3 is as
    // far inside as adding 2 at the left and top.
    for (const auto& p :
         { juce::Point<int> (square.getX() + 2, centre.y), juce::Point<int> (square.getRight() - 3, centre.y),
           juce::Point<int> (centre.x, square.getY() + 2), juce::Point<int> (centre.x, square.getBottom() - 3) })
        EXPECT_TRUE (coloursNear (image.getPixelAt (p.x, p.y), badgeBlue)) << p.toString();
    for (const auto& p :
         { square.getTopLeft(), square.getTopRight() - juce::Point<int> (1, 0),
           square.getBottomLeft() - juce::Point<int> (0, 1), square.getBottomRight() - juce::Point<int> (1, 1) })
        EXPECT_TRUE (image.getPixelAt (p.x, p.y).isTransparent()) << p.toString();
}
